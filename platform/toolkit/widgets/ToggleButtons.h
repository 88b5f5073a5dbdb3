#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

struct RadioSet;

/// The user's change fires a change event and an action event; it is sent at once only when someone listens for the
/// action. `setSelected` fires neither.
class ToggleButton : public Component, public ActionListenerSupport, public ChangeListenerSupport {
public:
    void setText(std::string text);
    std::string const& getText() const { return text_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    ToggleButton(std::string text, bool selected) : text_(std::move(text)), selected_(selected) {}

    void drawToggle(HtmlWriter& html, std::string_view type, std::string_view groupName) const;
    bool takeInput(UserEvent const& event) override;

private:
    std::string text_;
    bool selected_;
};

class CheckBox : public ToggleButton {
public:
    explicit CheckBox(std::string text = {}, bool selected = false) : ToggleButton(std::move(text), selected) {}

    std::string_view getClass() const override { return "CheckBox"; }

protected:
    void draw(HtmlWriter& html) override;
};

class RadioButton : public ToggleButton {
public:
    explicit RadioButton(std::string text) : ToggleButton(std::move(text), false) {}

    std::string_view getClass() const override { return "RadioButton"; }
    void setSelected(bool selected) override;

protected:
    void draw(HtmlWriter& html) override;
    bool takeInput(UserEvent const& event) override;

private:
    friend class ButtonGroup;

    std::shared_ptr<RadioSet> set_;
};

/// A radio button that stands for an object.
class ObjRadioButton : public RadioButton {
public:
    ObjRadioButton(std::string text, QelObject* object) : RadioButton(std::move(text)), object_(object) {}

    std::string_view getClass() const override { return "ObjRadioButton"; }
    QelObject* getObject() const { return object_; }

private:
    Reference<QelObject> object_;
};

/// Radio buttons of which at most one is selected. It does not keep them alive.
class ButtonGroup : public QelObject {
public:
    std::string_view getClass() const override { return "ButtonGroup"; }

    void add(RadioButton* button);
    void clear();
    RadioButton* getSelected() const;

private:
    std::shared_ptr<RadioSet> set_;
};

}  // namespace varnel
