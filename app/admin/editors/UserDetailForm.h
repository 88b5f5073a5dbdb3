#pragma once

#include "app/admin/editors/VarnelDetailForm.h"
#include "app/core/events/ObjChangeListener.h"

namespace varnel {

class Button;
class FieldGroup;
class ProfileSelectField;
class UserProfile;

/// The form of a user, with its profiles and a way to its sessions. The profile that is chosen in it is assigned to a
/// stored user by a button, and to a new one as soon as that is added.
class UserDetailForm : public VarnelDetailForm, public ObjChangeListener {
public:
    UserDetailForm();

    std::string_view getClass() const override { return "UserDetailForm"; }
    void fillWithData(DbObj* record) override;

    void objsAdded(ObjChangeEvent const& event) override;
    void objsChanged(ObjChangeEvent const& event) override;
    void objsRemoved(ObjChangeEvent const& event) override;
    void dependantObjsChanged(ObjChangeEvent const&) override {}

protected:
    void constructSpecificFields() override;
    bool postMessage(bool close) override;

    /// Builds nothing for someone who may not assign profiles.
    void constructProfileSelector();
    /// Gives the first failure. Without a chosen profile it does nothing.
    [[nodiscard]] std::string assignSelectedProfile(std::set<std::uint32_t> const& userIds) const;

private:
    bool isOpenOnStoredUser() const { return getParent() && getStdId() != kNoId; }
    void refreshProfiles();
    void refreshSessBtn();
    void refreshProfileSelector();
    void addUProfile(UserProfile const& userProfile);

    void assignToShownUser() const;
    void activateProfile(std::uint32_t userProfileId) const;
    void removeProfile(std::uint32_t userProfileId) const;
    void showUserSession() const;

    /// Set only while the form's own save runs, so that it learns the id of the user that it adds and of no other.
    bool formPosted_ = false;
    std::set<std::uint32_t> addedIds_;

    // Null where the form does not have them.
    FieldGroup* allProfiles_ = nullptr;
    FieldGroup* actualProfile_ = nullptr;
    Button* sessionsButton_ = nullptr;
    Button* assignButton_ = nullptr;
    ProfileSelectField* profileSelector_ = nullptr;
};

}  // namespace varnel
