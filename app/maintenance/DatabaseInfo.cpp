#include "app/maintenance/DatabaseInfo.h"

#include "app/core/store/VarnelStore.h"
#include "app/core/util/TimeTexts.h"
#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/Error.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

constexpr std::uint32_t kStatusTimeoutMs = 200;
constexpr std::uint64_t kKiB = 1024;

std::string timeOrNever(std::uint32_t time) {
    return time == 0 ? I18N::getText(Text::Never) : date2str(time, true, true);
}

}  // namespace

DatabaseInfo::DatabaseInfo()
    : Grid(2),
      size_(createInfoLabel(Text::DatabaseSize)),
      inUse_(createInfoLabel(Text::InUse)),
      lastRebuild_(createInfoLabel(Text::LastRebuild)),
      lastBackup_(createInfoLabel(Text::LastBackup)),
      lastRestore_(createInfoLabel(Text::LastRestore)),
      freeSpace_(createInfoLabel(Text::FreeDiskSpace)) {}

Label* DatabaseInfo::createInfoLabel(Text caption) {
    addNew<SimpleLabel>(I18N::getText(caption) + ": ");
    return addNew<Label>(I18N::getText(Text::Unknown));
}

void DatabaseInfo::refreshInfo() {
    oz::message const status = VarnelStore::getActive()->cmdGet(handler::database, kStatusTimeoutMs);
    if (!oz::isError(status)) {
        size_->setText(bytes2str(status.get(key::database::sizeKiB) * kKiB));
        inUse_->setText(u2str(status.get(key::database::percentInUse)) + '%');
        lastRebuild_->setText(timeOrNever(status.get(key::database::lastRebuild)));
        lastBackup_->setText(timeOrNever(status.get(key::database::lastBackup)));
        lastRestore_->setText(timeOrNever(status.get(key::database::lastRestore)));
    }
    if (auto const free = getFreeSpace(kPackageDir))
        freeSpace_->setText(bytes2str(*free));
}

}  // namespace varnel
