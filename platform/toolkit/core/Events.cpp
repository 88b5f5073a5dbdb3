#include "platform/toolkit/core/Events.h"

namespace varnel {
namespace {

class ActionCallback : public ActionListener {
public:
    explicit ActionCallback(std::function<void()> call) : call_(std::move(call)) {}

    void actionPerformed(ActionEvent const&) override { call_(); }

private:
    std::function<void()> call_;
};

}  // namespace

void ActionListenerSupport::onAction(std::function<void()> call) {
    addActionListener(std::make_unique<ActionCallback>(std::move(call)));
}

void ActionListenerSupport::fireActionPerformed(QelObject* source, std::string command) {
    ActionEvent const event{{source}, std::move(command)};
    actionListeners_.forEach([&](ActionListener& listener) { listener.actionPerformed(event); });
}

void ChangeListenerSupport::fireStateChanged(QelObject* source) {
    ChangeEvent const event{{source}};
    changeListeners_.forEach([&](ChangeListener& listener) { listener.stateChanged(event); });
}

}  // namespace varnel
