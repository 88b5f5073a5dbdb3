#include "platform/fields/forms/FormComponents.h"

#include "platform/fields/KorField.h"
#include "platform/fields/forms/DetailColumn.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

FormComponent::FormComponent(std::string const& caption, KorField& field, DetailColumn& column) {
    addNew<SimpleLabel>(caption + ": ", "FormComponentTitle");
    auto const data = field.isEditable() ? field.createComponent(&column) : field.createReadOnlyComponent(column);
    data->setStyleName("FormComponentData");
    add(data);
}

PlainFormComponent::PlainFormComponent(std::string const& caption, KorField& field, DetailColumn& column) {
    if (field.isEditable())
        add(field.createComponent(&column));
    else
        addNew<FormComponent>(caption, field, column);
}

ValueChangeMsgUpdater::ValueChangeMsgUpdater(DetailColumn& column, Component const& editor, KorField const& field)
    : column_(&column), editor_(editor), field_(&field) {}

ValueChangeMsgUpdater::~ValueChangeMsgUpdater() = default;

void ValueChangeMsgUpdater::stateChanged(ChangeEvent const&) {
    if (DetailColumn* const column = column_.get())
        field_->updateMsgFromComp(editor_, column->changes_);
}

}  // namespace varnel
