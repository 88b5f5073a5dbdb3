#pragma once

#include <string_view>

#include "app/texts/Dictionary.h"

// The result line, in the session's language.

namespace varnel {

void showSuccess(Text message = Text::OperationSuccessful);

/// The message, followed by the reason when there is one: "Operation failed: the name is taken". A reason that leaves
/// the outcome open stands alone.
void showFailure(Text message, std::string_view reason = {});

/// Shows `success` for an empty error, and otherwise "Operation failed" with that error. True on success.
bool showOutcome(std::string_view error, Text success = Text::OperationSuccessful);

}  // namespace varnel
