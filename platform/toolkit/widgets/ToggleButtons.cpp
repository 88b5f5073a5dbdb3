#include "platform/toolkit/widgets/ToggleButtons.h"

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

/// What a group and its buttons share, so that either may outlive the other.
struct RadioSet {
    std::string name;
    std::vector<WeakReference<RadioButton>> buttons;
};

void ToggleButton::setText(std::string text) {
    updateProperty(text_, std::move(text));
}

void ToggleButton::setSelected(bool selected) {
    updateProperty(selected_, selected);
}

void ToggleButton::drawToggle(HtmlWriter& html, std::string_view type, std::string_view groupName) const {
    openElement(html, "label", "toggle");
    html.open("input")
        .attribute("type", type)
        .optionalAttribute("name", groupName)
        .attribute("data-input", "")
        .flag("data-eager", hasActionListeners())
        .flag("checked", selected_)
        .flag("disabled", !isEnabledInTree());
    if (!text_.empty())
        html.open("span").text(text_).close("span");
    html.close("label");
}

bool ToggleButton::takeInput(UserEvent const& event) {
    if (event.isOn() == selected_)
        return true;
    setSelected(event.isOn());
    fireStateChanged(this);
    fireActionPerformed(this);
    return true;
}

void CheckBox::draw(HtmlWriter& html) {
    drawToggle(html, "checkbox", {});
}

void RadioButton::setSelected(bool selected) {
    if (selected && set_) {
        for (auto const& other : set_->buttons) {
            if (other.get() && other.get() != this)
                other.get()->setSelected(false);
        }
    }
    ToggleButton::setSelected(selected);
}

void RadioButton::draw(HtmlWriter& html) {
    drawToggle(html, "radio", set_ ? set_->name : std::string());
}

bool RadioButton::takeInput(UserEvent const& event) {
    // The user clears a radio button only by choosing another.
    return !event.isOn() || ToggleButton::takeInput(event);
}

void ButtonGroup::add(RadioButton* button) {
    if (!set_)
        set_ = std::make_shared<RadioSet>(RadioSet{button->getPartId("group"), {}});
    set_->buttons.emplace_back(button);
    button->set_ = set_;
    button->setSelected(button->isSelected());
    button->markDirty();
}

void ButtonGroup::clear() {
    set_.reset();
}

RadioButton* ButtonGroup::getSelected() const {
    if (!set_)
        return nullptr;
    for (auto const& button : set_->buttons) {
        if (button.get() && button.get()->isSelected())
            return button.get();
    }
    return nullptr;
}

}  // namespace varnel
