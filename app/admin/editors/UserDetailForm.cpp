#include "app/admin/editors/UserDetailForm.h"

#include "app/admin/editors/AddButton.h"
#include "app/admin/editors/ProfileAssignment.h"
#include "app/admin/profiles/ProfileSelectField.h"
#include "app/admin/tables/DataTable.h"
#include "app/core/access/AccessController.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/core/session/Results.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/session/Connection.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

namespace {

bool mayDoToProfiles(std::uint32_t what) {
    return AccessController::allows(what, handler::userProfiles);
}

/// A button that is only an icon, which its style gives it.
Reference<Button> createIconButton(std::string_view styleName, Text toolTip, std::function<void()> pressed) {
    auto button = makeRef<Button>();
    button->setStyleName(styleName);
    button->setToolTipText(I18N::getText(toolTip));
    button->onAction(std::move(pressed));
    return button;
}

void showAssignmentFailure(std::string const& failure) {
    if (!failure.empty())
        Connection::showResult(true, failure);
}

/// A user without a profile gets no access, so profiles must be in plain sight, above the groups that are seldom used.
void placeUnderMain(DetailColumn& column, Component* component) {
    column.add(component, column.indexOf(column.createGroup(I18N::getText(Text::Main), false)) + 1);
}

}  // namespace

UserDetailForm::UserDetailForm() {
    setTitle(I18N::getText(Text::UserDetails));
    UserProfileHandler::getSingleton()->addObjChangeListener(this);
    UserHandler::getSingleton()->addObjChangeListener(this);
}

void UserDetailForm::constructSpecificFields() {
    allProfiles_ = getDetailColumn().createGroup(I18N::getText(Text::AllProfiles), false);
    allProfiles_->setStyleName("UserProfiles");
    actualProfile_ = getDetailColumn().createGroup(I18N::getText(Text::ActualProfile), false);

    auto const sessions = makeRef<Button>(I18N::getText(Text::ShowSessions));
    sessions->setStyleName("FormButton");
    sessions->onAction([this] { showUserSession(); });
    addButton(sessions);
    sessionsButton_ = sessions;

    constructProfileSelector();
}

void UserDetailForm::constructProfileSelector() {
    if (!mayDoToProfiles(operation::add))
        return;
    Row* const row = getDetailColumn().addNew<Row>();
    row->setStyleName("AssignProfileRow");
    row->addNew<SimpleLabel>(I18N::getText(Text::AssignProfile) + ": ", "FormComponentTitle");
    profileSelector_ = row->addNew<ProfileSelectField>(nullptr, true);
    profileSelector_->setStyleName("FormComponentData");
    assignButton_ = row->addNew<AddButton>(I18N::getText(Text::AddNewProfile));
    assignButton_->setStyleName("SmallFormTitleButton");
    assignButton_->onAction([this] { assignToShownUser(); });
}

void UserDetailForm::fillWithData(DbObj* record) {
    VarnelDetailForm::fillWithData(record);
    placeUnderMain(getDetailColumn(), allProfiles_);
    refreshProfiles();
    refreshSessBtn();
    refreshProfileSelector();
}

void UserDetailForm::refreshProfiles() {
    if (!allProfiles_)
        return;
    bool const stored = getStdId() != kNoId;
    allProfiles_->removeAll();
    allProfiles_->setVisible(stored);
    actualProfile_->setVisible(stored);
    if (!stored)
        return;
    for (auto const& userProfile : UserProfileHandler::getSingleton()->getForUser(getStdId()))
        addUProfile(*userProfile);
    if (allProfiles_->getChildren().empty())
        allProfiles_->addNew<SimpleLabel>(I18N::getText(Text::NoProfiles));
}

void UserDetailForm::addUProfile(UserProfile const& userProfile) {
    Profile const* const profile = userProfile.getProfile();
    if (!profile)
        return;
    std::uint32_t const id = userProfile.getId();
    std::uint32_t const state = userProfile.getState();
    bool const over = state == profileState::used || state == profileState::expired;

    Row* const row = allProfiles_->addRow({makeRef<SimpleLabel>(profile->getName() + ": ", "FormComponentTitle"),
                                           makeRef<SimpleLabel>(userProfile.getStateStr(), "FormDataCenter")});
    if (!over && mayDoToProfiles(operation::remove))
        row->add(createIconButton("RemoveProfileButton", Text::Remove, [this, id] { removeProfile(id); }));
    if (!over && state != profileState::active && mayDoToProfiles(operation::activate))
        row->add(createIconButton("ActivateProfileButton", Text::Activate, [this, id] { activateProfile(id); }));
}

void UserDetailForm::refreshSessBtn() {
    if (sessionsButton_) {
        sessionsButton_->setVisible(getStdId() != kNoId &&
                                    SessionHandler::getSingleton()->getUserSessionCount(getStdId()) > 0);
    }
}

void UserDetailForm::refreshProfileSelector() {
    if (!assignButton_)
        return;
    assignButton_->setVisible(getStdId() != kNoId);
    placeUnderMain(getDetailColumn(), assignButton_->getParent());
}

bool UserDetailForm::postMessage(bool close) {
    formPosted_ = true;
    bool const saved = VarnelDetailForm::postMessage(close);
    formPosted_ = false;
    showAssignmentFailure(assignSelectedProfile(std::exchange(addedIds_, {})));
    return saved;
}

std::string UserDetailForm::assignSelectedProfile(std::set<std::uint32_t> const& userIds) const {
    Reference<Profile> const profile = profileSelector_ ? profileSelector_->getSelectedProfile() : nullptr;
    return profile && !userIds.empty() ? assignProfiles(userIds, *profile) : std::string();
}

void UserDetailForm::assignToShownUser() const {
    if (!profileSelector_->getSelectedProfile())
        return showFailure(Text::CannotAssignProfile, I18N::getText(Text::NoProfile));
    allProfiles_->setExpanded(true);
    showAssignmentFailure(assignSelectedProfile({getStdId()}));
}

void UserDetailForm::activateProfile(std::uint32_t userProfileId) const {
    std::string const error = UserHandler::getSingleton()->activateProfile(getStdId(), userProfileId);
    if (!error.empty())
        return showFailure(Text::OperationFailed, error);
    UserHandler::getSingleton()->fireObjsChanged({getStdId()});
}

void UserDetailForm::removeProfile(std::uint32_t userProfileId) const {
    UserProfileHandler::getSingleton()->removeUpAndFriends(userProfileId);
    UserHandler::getSingleton()->fireObjsChanged({getStdId()});
}

void UserDetailForm::showUserSession() const {
    auto const window = makeRef<WindowPane>(I18N::getText(Text::UserSessions));
    window->setStyleName("UserSessionWindowPane");
    window
        ->addNew<DataTable>(handler::sessions, SessionHandler::getSingleton()->getDummy()->getFields(), nullptr,
                            nullptr, makeRef<VarnelTableFilter>(key::userId, getStdId()), nullptr, false)
        ->setStyleName("UserSessionTable");
    window->show();
}

void UserDetailForm::objsAdded(ObjChangeEvent const& event) {
    if (event.source == UserHandler::getSingleton()) {
        if (formPosted_)
            addedIds_ = event.ids;
    } else if (isOpenOnStoredUser()) {
        refreshProfiles();
    }
}

void UserDetailForm::objsChanged(ObjChangeEvent const& event) {
    if (event.source != UserHandler::getSingleton() || !isOpenOnStoredUser() || !event.ids.contains(getStdId()))
        return;
    if (auto const user = UserHandler::getSingleton()->getRecord(getStdId()))
        getDetailColumn().updateReadOnlyFields(user);
    refreshProfiles();
}

void UserDetailForm::objsRemoved(ObjChangeEvent const& event) {
    if (event.source == UserProfileHandler::getSingleton() && isOpenOnStoredUser())
        refreshProfiles();
}

}  // namespace varnel
