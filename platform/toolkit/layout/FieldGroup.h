#pragma once

#include <initializer_list>
#include <string>

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

/// A titled section of a form that the user can fold. Folding costs no request. Collapsed at first.
class FieldGroup : public Component {
public:
    explicit FieldGroup(std::string title, bool expanded = false);

    std::string_view getClass() const override { return "FieldGroup"; }

    std::string const& getTitle() const { return title_; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }

    /// Appends a row of a caption, which gets a colon and the style "FormComponentTitle", and an input, which gets the
    /// style "FormComponentData" unless it has one. Such rows line up.
    Row* addRow(std::string const& caption, Component* input);
    /// Appends a row of these components; null ones are left out.
    Row* addRow(std::initializer_list<Component*> components);

protected:
    void draw(HtmlWriter& html) override;
    bool takeInput(UserEvent const& event) override;
    void revealChild(Component&) override { setExpanded(true); }

private:
    std::string title_;
    bool expanded_;
};

}  // namespace varnel
