/*
 * Gives fields their default form and search behaviour, built on the virtual operations with which
 * each concrete field moves values between record and editor.
 */
#include "platform/fields/KorField.h"

#include "platform/fields/forms/DetailColumn.h"
#include "platform/fields/forms/FormComponents.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

KorField::KorField(FieldInfo info, std::uint32_t id) : info_(std::move(info)), id_(id) {}

void KorField::addSearchTo(TableFilter& filter, Component const& editor, Matcher const& matcher, bool negate,
                           DbObj& scratch) const {
    // An editor without a value adds no condition. Otherwise the value replaces the one in
    // `scratch`, where the matcher finds it.
    if (getValueFromComp(scratch, editor))
        matcher.applyTo(filter, *this, scratch, negate);
}

Reference<Component> KorField::createFormComponent(DetailColumn& column) {
    return makeRef<FormComponent>(getLabel(), *this, column);
}

Reference<Component> KorField::createReadOnlyComponent(DetailColumn const& column) const {
    return makeRef<SimpleLabel>(getStringValue(*column.getData()));
}

void KorField::connect(DetailColumn& column, Component& editor, ChangeListenerSupport& changes,
                       ActionListenerSupport* enter) {
    // Must precede the listener, or filling the editor could be reported as a change.
    if (!column.startsBlank())
        updateComponent(*column.getData(), editor);
    column.addEditor(*this, editor);
    changes.addChangeListener(std::make_unique<ValueChangeMsgUpdater>(column, editor, *this));
    // Null when the editor has no Enter to report.
    if (enter)
        enter->addActionListener(&column);
}

}  // namespace varnel
