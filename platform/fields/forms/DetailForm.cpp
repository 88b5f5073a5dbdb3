#include "platform/fields/forms/DetailForm.h"

#include "platform/toolkit/widgets/Button.h"

namespace varnel {

DetailForm::DetailForm()
    : buttons_(addNew<Row>()),
      save_(buttons_->addNew<Button>("", "FormButton", "save", this)),
      apply_(buttons_->addNew<Button>("", "FormButton", "apply", this)) {
    buttons_->setStyleName("FormButtons");
    save_->setPrimary(true);
    refreshButtons();
}

void DetailForm::setButtonCaptions(std::string stored, std::string fresh) {
    storedCaption_ = std::move(stored);
    freshCaption_ = std::move(fresh);
    refreshButtons();
}

void DetailForm::setApplyCaption(std::string caption) {
    apply_->setText(std::move(caption));
    refreshButtons();
}

void DetailForm::addButton(Button* button) {
    buttons_->add(button);
}

Reference<DetailColumn> DetailForm::createDetailColumn() {
    return makeRef<DetailColumn>();
}

void DetailForm::fillWithData(DbObj* record) {
    if (!column_) {
        column_ = createDetailColumn();
        column_->addActionListener(this);
        add(column_, 0);
        constructSpecificFields();
    }
    column_->setData(record);
    refreshButtons();
}

std::uint32_t DetailForm::getStdId() const {
    return column_ && column_->getData() ? column_->getData()->getId() : kNoId;
}

void DetailForm::closeAndClear() {
    if (column_)
        column_->setData(nullptr);
    refreshButtons();
    userClose();
}

void DetailForm::refreshButtons() {
    bool const editable = column_ && column_->isEditable();
    save_->setText(getStdId() == kNoId ? freshCaption_ : storedCaption_);
    save_->setVisible(editable);
    apply_->setVisible(editable && !apply_->getText().empty());
}

void DetailForm::actionPerformed(ActionEvent const& event) {
    bool const saves = event.source == save_ || event.source == apply_ || event.source == column_.get();
    if (saves && save_->isVisible() && validate())
        postMessage(event.source != apply_);
}

}  // namespace varnel
