#include "app/core/session/Results.h"

#include "app/core/store/VarnelStore.h"
#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {

void showSuccess(Text message) {
    Connection::showResult(false, I18N::getText(message));
}

void showFailure(Text message, std::string_view reason) {
    // Not a failure: it may yet be done, and saying that it failed would mislead.
    if (isOutcomeUnknown(reason))
        return Connection::showResult(true, std::string(reason));
    std::string text = I18N::getText(message);
    appendJoined(text, ": ", reason);
    Connection::showResult(true, std::move(text));
}

bool showOutcome(std::string_view error, Text success) {
    if (error.empty())
        showSuccess(success);
    else
        showFailure(Text::OperationFailed, error);
    return error.empty();
}

}  // namespace varnel
