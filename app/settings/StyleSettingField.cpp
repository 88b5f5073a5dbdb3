#include "app/settings/StyleSettingField.h"

#include "app/appearance/StyleController.h"
#include "app/appearance/StyleStringAttr.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

StyleSettingField::StyleSettingField() {
    setEnabled(mayChangeRecords());
    for (auto const& [key, attribute] : StyleController::getActive()->getAttributes())
        addCaption(*this, attribute->getLabel()).add(attribute->createComponent());

    Button* const save = addCommand(Text::Save, StyleController::kSaveCommand);
    save->onAction([] { VarnelApp::getActive()->showTitle(I18N::getText(Text::Settings)); });
    addCommand(Text::Reset, StyleController::kResetCommand);
}

Button* StyleSettingField::addCommand(Text caption, std::string command) {
    Button* const button = addButton(caption);
    button->setActionCommand(std::move(command));
    button->addActionListener(StyleController::getActive());
    return button;
}

}  // namespace varnel
