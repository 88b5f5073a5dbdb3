#include "app/settings/SettingsForm.h"

#include "app/core/access/AccessController.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

Row& SettingsForm::addCaption(Component& parent, std::string const& caption) {
    Row& row = *parent.addNew<Row>();
    row.addNew<SimpleLabel>(caption + ": ", "EditTitle");
    return row;
}

Button* SettingsForm::addButton(Text caption) {
    bool const isFirst = !buttons_;
    if (isFirst) {
        buttons_ = addNew<Row>();
        buttons_->setStyleName("SettingsButtons");
    }
    Button* const button = buttons_->addNew<Button>(I18N::getText(caption));
    button->setStyleName("BasicButton");
    button->setPrimary(isFirst);
    return button;
}

bool SettingsForm::mayChangeRecords() {
    return AccessController::allows(operation::add, handler::settings);
}

std::string SettingsForm::postChanges(oz::message const& changes) {
    return CustomerHandler::getSingleton()->setObj(VarnelStore::getActive()->getCustID(), changes);
}

}  // namespace varnel
