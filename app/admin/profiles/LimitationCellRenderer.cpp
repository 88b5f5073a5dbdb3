/*
 * Turns a limitation into a column of "label: value" lines, leaving out what is not limited.
 * Numbers count as not set at 0 and texts when empty. The lines are made in addConstr, which the
 * byte limits reach through addTrafficLimit.
 */
#include "app/admin/profiles/LimitationCellRenderer.h"

#include "app/records/profiles/Limitation.h"
#include "app/texts/I18N.h"
#include "platform/base/RateLimit.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

void addConstr(Text label, std::string const& value, Column& lines) {
    if (!value.empty())
        lines.addNew<SimpleLabel>(I18N::getText(label) + ": " + value);
}

void addTrafficLimit(Text label, std::uint64_t bytes, Column& lines) {
    if (bytes != 0)
        addConstr(label, bytes2str(bytes), lines);
}

}  // namespace

Reference<Component> LimitationCellRenderer::getComponent(Table&, QelObject* value, int, int) const {
    if (!value)
        return nullptr;
    // The cast is unchecked, so the renderer may be registered only for columns whose values are
    // limitations.
    auto const& limitation = static_cast<Limitation const&>(*value);
    auto const lines = makeRef<Column>();
    lines->setStyleName("LimitationCell");
    addTrafficLimit(Text::DownloadLimit, limitation.getDownloadLimit(), *lines);
    addTrafficLimit(Text::UploadLimit, limitation.getUploadLimit(), *lines);
    addTrafficLimit(Text::TransferLimit, limitation.getTransferLimit(), *lines);
    // Zero has to be tested before the conversion, since addConstr sees only the finished text and
    // drops a line only when that is empty.
    if (limitation.getUptimeLimit() != 0)
        addConstr(Text::UptimeLimit, duration2str(limitation.getUptimeLimit()), *lines);
    addConstr(Text::RateLimits, RateLimit(limitation.getRateLimit()).toString(true), *lines);
    addConstr(Text::GroupName, limitation.getGroupName(), *lines);
    addConstr(Text::IpPool, limitation.getIpPool(), *lines);
    return lines;
}

}  // namespace varnel
