#pragma once

#include "platform/toolkit/widgets/Button.h"

namespace varnel {

/// The small "+" that offers to create something. The tool tip says what.
class AddButton : public Button {
public:
    explicit AddButton(std::string toolTip) : Button("+") {
        setStyleName("SmallButton");
        setToolTipText(std::move(toolTip));
    }
};

}  // namespace varnel
