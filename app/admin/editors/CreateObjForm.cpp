#include "app/admin/editors/CreateObjForm.h"

#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/fields/inputs/RegExpFields.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/session/Application.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

namespace {

constexpr char const* kNamePattern = R"(^[a-zA-Z0-9\ \.\-]{1,40}$)";
constexpr std::string_view kNameRule = "use 1 to 40 letters, digits, blanks, dots or hyphens";

}  // namespace

bool CreateObjListenerSupport::fireObjCreated(CreateObjEvent const& event) const {
    bool accepted = true;
    listeners_.forEach([&](CreateObjListener& listener) { accepted = listener.objCreated(event) && accepted; });
    return accepted;
}

CreateObjForm::CreateObjForm(std::string title) : WindowPane(std::move(title)) {
    Row* const line = addNew<Row>();
    line->addNew<SimpleLabel>(I18N::getText(Text::Name) + ": ");
    name_ = line->addNew<RegExpField>(kNamePattern);
    name_->addActionListener(this);

    Row* const buttons = addNew<Row>();
    buttons->setStyleName("FormButtons");
    buttons->addNew<Button>(I18N::getText(Text::Create), "CreateObjButton", "", this)->setPrimary(true);

    if (Application* const application = Application::getActive())
        application->setFocusedComponent(name_);
}

void CreateObjForm::actionPerformed(ActionEvent const&) {
    if (name_->getText().empty() || !validate()) {
        name_->markInvalid();
        return showFailure(Text::InvalidName, kNameRule);
    }
    QelString name(name_->getText());
    if (fireObjCreated({{this}, &name}))
        userClose();
}

}  // namespace varnel
