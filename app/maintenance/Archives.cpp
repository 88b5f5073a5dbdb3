#include "app/maintenance/Archives.h"

#include <fmt/core.h>

#include "app/core/access/AccessController.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/records/accounts/Customer.h"
#include "platform/base/Dates.h"
#include "platform/message/Error.h"

namespace varnel {
namespace {

constexpr std::uint32_t kListTimeoutMs = 200;

std::uint32_t partOf(std::string_view member) {
    if (member == backup::kMainMember)
        return backup::mainDatabase;
    if (member == backup::kLogMember)
        return backup::logDatabase;
    return member.ends_with(".lng") ? std::uint32_t{backup::languages} : 0;
}

}  // namespace

bool mayHandleArchives() {
    if (!AccessController::allows(operation::view, page::maintenance))
        return false;
    auto const customer = CustomerHandler::getSingleton()->getActiveCustomer();
    return customer && customer->isBackupAllowed();
}

std::string getNewFileName(std::string_view extension) {
    return fmt::format("Varnel_{}.{}", getCurrentTimeAsString("%Y_%m_%d_%H%M%S"), extension);
}

ArchiveContents getAviableItemsFromArch(std::string const& name) {
    if (!name.ends_with(".tar") && !name.ends_with(".TAR"))
        return {};
    oz::message const reply =
        VarnelStore::getActive()->sendCmd(handler::database, kNoId, command::listMembers,
                                          oz::message().insert(key::database::archive, name), kListTimeoutMs);

    std::uint32_t const code = reply.get(key::errorCode);
    ArchiveContents contents{.error = oz::getError(reply),
                             .isUnanswered = code == error::timeout || code == error::noConnection};
    for (std::string const& member : reply.get(key::database::members))
        contents.parts |= partOf(member);
    return contents;
}

}  // namespace varnel
