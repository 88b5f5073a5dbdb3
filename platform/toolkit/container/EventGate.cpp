#include "platform/toolkit/container/EventGate.h"

#include "platform/base/Trace.h"

namespace varnel {
namespace {

constexpr int kMaxInputs = 1000;
constexpr std::string_view kActionField = "action";

std::string inputField(int number) {
    return "input" + std::to_string(number);
}

/// Takes the text up to the next colon off the front.
std::string_view takeField(std::string_view& event) {
    std::string_view const field = event.substr(0, event.find(':'));
    event.remove_prefix(std::min(field.size() + 1, event.size()));
    return field;
}

/// A walk over all that is shown, in the order of the page.
struct ShownSearch {
    std::string_view elementId;
    Reference<Component> target;
    Component const* targetWindow = nullptr;
    Component const* topWindow = nullptr;

    void visit(Component& component, Component const* window) {
        if (component.isModal())
            window = topWindow = &component;
        if (!target && component.getElementId() == elementId) {
            target = &component;
            targetWindow = window;
        }
        for (auto const& child : component.getShownChildren())
            visit(*child, window);
    }
};

}  // namespace

bool EventGate::hasEvents(StringMap const& form) {
    return form.contains(kActionField) || form.contains(inputField(0));
}

EventOutcome EventGate::apply(Component& root, StringMap const& form) {
    EventOutcome outcome = EventOutcome::Applied;
    for (int number = 0; number < kMaxInputs; ++number) {
        auto const input = form.find(inputField(number));
        if (input == form.end())
            break;
        EventOutcome const delivered = deliver(root, input->second, Kind::Input);
        if (outcome != EventOutcome::Stale && delivered != EventOutcome::Applied)
            outcome = delivered;
    }

    // An input that has left the page no longer counts for the action.
    auto const action = form.find(kActionField);
    if (action == form.end() || outcome == EventOutcome::Stale)
        return outcome;
    return deliver(root, action->second, Kind::Action);
}

EventOutcome EventGate::deliver(Component& root, std::string_view event, Kind kind) {
    ShownSearch search{.elementId = takeField(event)};
    search.visit(root, nullptr);
    Component* const target = search.target;
    if (!target) {
        tdout("EventGate: an event for a component that is not shown");
        return EventOutcome::Refused;
    }

    bool const isReachable = target->isEnabledInTree() && search.targetWindow == search.topWindow;
    UserEvent const userEvent{.part = takeField(event), .value = event};
    if (isReachable && (kind == Kind::Input ? target->takeInput(userEvent) : target->takeAction(userEvent)))
        return EventOutcome::Applied;

    tdout("EventGate: {} {}", target->getClass(), isReachable ? "did not offer that" : "is disabled or covered");
    if (kind == Kind::Input)
        target->markDirty();
    return isReachable ? EventOutcome::Stale : EventOutcome::Refused;
}

}  // namespace varnel
