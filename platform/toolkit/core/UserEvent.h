#pragma once

#include <string_view>

namespace varnel {

/// What the browser says the user did to a component. None of it is to be trusted.
struct UserEvent {
    std::string_view part;  ///< Which of the component's controls, as its markup named it; empty for the only one.
    std::string_view value;

    /// For a box that is ticked or a group that is open.
    bool isOn() const { return value == "1"; }
};

}  // namespace varnel
