/*
 * Draws a foldable form section as a "details" element and keeps on the server whether it is open.
 * Input from the browser updates that state, and revealing a child opens the section.
 */
#include "platform/toolkit/layout/FieldGroup.h"

#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

FieldGroup::FieldGroup(std::string title, bool expanded) : title_(std::move(title)), expanded_(expanded) {}

void FieldGroup::setExpanded(bool expanded) {
    updateProperty(expanded_, expanded);
}

Row* FieldGroup::addRow(std::string const& caption, Component* input) {
    if (input && input->getStyleName().empty())
        input->setStyleName("FormComponentData");
    // A null input leaves a row with the caption alone, here "Name:" for "Name".
    return addRow({makeRef<Label>(caption + ':', "FormComponentTitle"), input});
}

Row* FieldGroup::addRow(std::initializer_list<Component*> components) {
    auto* const row = addNew<Row>();
    for (Component* component : components)
        row->add(component);
    return row;
}

void FieldGroup::draw(HtmlWriter& html) {
    openElement(html, "details", "field-group").attribute("data-input", "").flag("open", expanded_);
    html.open("summary").text(title_).close("summary");
    html.open("div", "field-group-body");
    drawChildren(html);
    html.close("div").close("details");
}

bool FieldGroup::takeInput(UserEvent const& event) {
    // Set directly and not through setExpanded(), since the browser has already folded or opened
    // the element itself. Only "1" means open.
    expanded_ = event.isOn();
    return true;
}

}  // namespace varnel
