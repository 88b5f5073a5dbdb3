/*
 * Keeps a style value and its text field in step: edits flow from the field into the value, and a
 * reset flows from the default through the value back into the field.
 */
#include "app/appearance/StyleStringAttr.h"

#include "app/texts/I18N.h"

namespace varnel {

StyleStringAttr::StyleStringAttr(Text label, std::string name, std::string defaultValue)
    : StyleObj(std::move(name), {}), label_(label), defaultValue_(std::move(defaultValue)) {}

std::string const& StyleStringAttr::getLabel() const {
    return I18N::getText(label_);
}

void StyleStringAttr::resetToDefault() {
    setValue(defaultValue_);
    updateComponent();
}

Reference<TextField> StyleStringAttr::createComponent() {
    auto editor = makeRef<TextField>(getValue().empty() ? defaultValue_ : getValue());
    editor->addChangeListener(this);
    editor->setEager(true);
    // Held weakly, so the value outlives its editor; updateComponent and fromComponent do nothing
    // when there is none.
    editor_ = editor.get();
    return editor;
}

void StyleStringAttr::stateChanged(ChangeEvent const&) {
    fromComponent();
    // Checked after the copy, so clearing the field brings the default back into both.
    if (getValue().empty())
        resetToDefault();
}

void StyleStringAttr::updateComponent() {
    if (TextField* const editor = editor_.get())
        editor->setText(getValue());
}

void StyleStringAttr::fromComponent() {
    if (TextField const* const editor = editor_.get())
        setValue(editor->getText());
}

}  // namespace varnel
