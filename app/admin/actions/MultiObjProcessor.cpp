#include "app/admin/actions/MultiObjProcessor.h"

#include <fmt/format.h>

#include "app/admin/tables/DataTable.h"
#include "app/core/session/Results.h"
#include "app/core/store/VarnelStore.h"
#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {

void MultiObjProcessor::showResult(std::size_t done, std::size_t total, std::string_view reason) {
    if (total == 0)
        return;
    if (done == total)
        return showSuccess(Text::OperationsSuccessful);
    if (done == 0)
        return showFailure(total == 1 ? Text::OperationFailed : Text::AllOperationsFailed, reason);
    std::string text =
        fmt::format("{} {} {} {}", done, I18N::getText(Text::Of), total, I18N::getText(Text::ItemsProcessed));
    appendJoined(text, isOutcomeUnknown(reason) ? ". " : ": ", reason);
    Connection::showResult(true, std::move(text));
}

void MultiObjProcessor::unselectSuccessIds(MenuChoice const& choice, std::set<std::uint32_t> const& done) {
    choice.table.unselect(done);
}

}  // namespace varnel
