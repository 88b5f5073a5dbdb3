#pragma once

#include <string_view>

#include "platform/base/Strings.h"
#include "platform/toolkit/core/Component.h"

namespace varnel {

/// What became of a request's events.
enum class EventOutcome {
    Applied,
    Refused,  ///< The user could not have done that, or did it twice.
    Stale,    ///< The user acted on something that has changed since the browser drew it.
};

/// The one way from the browser to a component. An event is "element id:part:value", and gets through only to a
/// component that is shown, enabled and not under a window pane.
class EventGate {
public:
    /// Applies a request's inputs ("input0", "input1", ...) and then its "action". The action is dropped when a
    /// component did not take its input, since it would then act on something other than what the user sees.
    static EventOutcome apply(Component& root, StringMap const& form);
    static bool hasEvents(StringMap const& form);

private:
    enum class Kind { Input, Action };

    static EventOutcome deliver(Component& root, std::string_view event, Kind kind);
};

}  // namespace varnel
