#include "app/admin/profiles/ProfileTab.h"

#include "app/admin/editors/AddButton.h"
#include "app/admin/profiles/ProfilePartForm.h"
#include "app/admin/profiles/ProfilePartTable.h"
#include "app/admin/profiles/ProfileSelectField.h"
#include "app/core/access/AccessController.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/session/Results.h"
#include "app/records/profiles/Profile.h"
#include "platform/fields/forms/DetailColumn.h"
#include "platform/message/Error.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

bool mayDo(std::uint32_t operation) {
    return AccessController::allows(operation, handler::profiles);
}

}  // namespace

ProfileTab::ProfileTab() {
    addSelectorRow();
    editor_ = addNew<Column>();
    addDetails();
    addParts();

    selector_->getSelectionModel().addChangeListener(&selectionListener_);
    partTable_->getModel().addTableModelListener(&partsListener_);
    // Behind the selector, so that its list is up to date when the tab hears of a change.
    ProfileHandler::getSingleton()->addObjChangeListener(this);
    profileSelected();
}

Row* ProfileTab::addParamRow(std::string const& name, Component* component) {
    Row* const row = addNew<Row>();
    row->addNew<SimpleLabel>(name + ": ", "FormComponentTitle");
    row->add(component);
    return row;
}

void ProfileTab::addSelectorRow() {
    auto const selector = makeRef<ProfileSelectField>(nullptr, false);
    selector_ = selector;
    selector_->onAction([this] { profileSelected(); });

    Row* const row = addParamRow(I18N::getText(Text::Profile), selector_);
    if (mayDo(operation::add))
        row->addNew<AddButton>(I18N::getText(Text::CreateNewProfile))->onAction([this] { showCreateForm(); });
    else
        row->addNew<SimpleLabel>(I18N::getText(Text::NoPermissionToCreateProfiles), "Remark");
}

void ProfileTab::addDetails() {
    details_ = editor_->addNew<DetailColumn>();
    details_->onAction([this] { saveProfile(); });

    Row& buttons = *editor_->addNew<Row>();
    buttons.setStyleName("InputButtons");
    Button* const save = createActionButton(Text::SaveProfile, operation::change, buttons, "BasicButton");
    save->setPrimary(true);
    save->onAction([this] { saveProfile(); });
    createActionButton(Text::RemoveProfile, operation::remove, buttons, "BasicButton")->onAction([this] {
        removeProfile();
    });
}

void ProfileTab::addParts() {
    partsTitle_ = editor_->addNew<SimpleLabel>(I18N::getText(Text::ProfileLimitations), "PartsTitle");
    unlimited_ = editor_->addNew<SimpleLabel>(I18N::getText(Text::UnlimitedProfile), "PartsTitle");
    partTable_ = editor_->addNew<ProfilePartTable>(mayDo(operation::change));

    Row& buttons = *editor_->addNew<Row>();
    createActionButton(Text::AddNewLimitation, operation::change, buttons, "ProfilePartButton")->onAction([this] {
        makeRef<ProfilePartForm>(idOf(details_->getData()), ProfileParts())->show();
    });
    removeParts_ = createActionButton(Text::RemoveSelectedLimitations, operation::change, buttons, "ProfilePartButton");
    removeParts_->onAction([this] { partTable_->removeSelected(); });
}

Button* ProfileTab::createActionButton(Text text, std::uint32_t operation, Row& row, std::string_view styleName) {
    Button* const button = row.addNew<Button>(I18N::getText(text));
    button->setStyleName(styleName);
    button->setVisible(mayDo(operation));
    return button;
}

void ProfileTab::refresh() {
    selector_->reloadData();
    profileSelected();
    if (details_->getChanges().empty() && details_->validate())
        details_->setData(selector_->getSelectedProfile());
    partTable_->reinitModel();
}

void ProfileTab::profileSelected() {
    Profile* const profile = selector_->getSelectedProfile();
    if (idOf(profile) == idOf(details_->getData())) {
        details_->updateReadOnlyFields(profile);
    } else {
        details_->setData(profile);
        partTable_->initModel(idOf(profile));
    }
    showHideDetails();
}

void ProfileTab::showHideDetails() {
    selector_->setVisible(selector_->getModel().size() > 0);
    editor_->setVisible(details_->getData() != nullptr);
    // A profile whose parts could not be read must not pass for an unlimited one.
    AbstractTableModel& parts = partTable_->getModel();
    showHideParts(parts.getTotalRowCount() > 0 || !parts.getError().empty());
}

void ProfileTab::showHideParts(bool hasParts) {
    partsTitle_->setVisible(hasParts);
    partTable_->setVisible(hasParts);
    removeParts_->setVisible(hasParts && mayDo(operation::change));
    unlimited_->setVisible(!hasParts);
}

void ProfileTab::showCreateForm() {
    auto const form = makeRef<CreateObjForm>(I18N::getText(Text::CreateProfile));
    form->addCreateObjListener(this);
    form->show();
}

bool ProfileTab::objCreated(CreateObjEvent const& event) {
    Profile const profile(event.value->toString());
    oz::message reply;
    ProfileHandler::getSingleton()->addObj(&profile, reply);
    if (!oz::isError(reply))
        return true;

    bool const isBareRefusal = reply.get(key::errorCode) == error::notPermitted && reply.get(key::errorText).empty();
    showFailure(Text::Error, isBareRefusal ? I18N::getText(Text::NoPermission) : oz::getError(reply));
    return false;
}

void ProfileTab::saveProfile() {
    if (!details_->validate() || details_->getChanges().empty())
        return;
    if (showOutcome(details_->store()))
        details_->setData(selector_->getSelectedProfile());
}

void ProfileTab::removeProfile() {
    std::set<std::uint32_t> removed;
    showOutcome(ProfileHandler::getSingleton()->removeObjs({idOf(details_->getData())}, removed));
}

}  // namespace varnel
