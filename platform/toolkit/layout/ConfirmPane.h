#pragma once

#include <functional>
#include <string>

#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

/// Asks a question. Either answer closes it; only "Confirm" calls `confirmed`.
class ConfirmPane : public WindowPane {
public:
    ConfirmPane(std::string title, std::string question, std::function<void()> confirmed);

    std::string_view getClass() const override { return "ConfirmPane"; }
};

}  // namespace varnel
