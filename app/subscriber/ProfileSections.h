#pragma once

#include <string>

#include "app/texts/Dictionary.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

// The three sections of a subscriber's profile tab.

namespace varnel {

class Customer;
class Limitation;
class Profile;
class ProfileSelectField;
class User;

/// A titled section, in which at most one thing is chosen. One that has nothing to say stays empty.
class ProfileSection : public Column {
public:
    std::string_view getClass() const override { return "ProfileSection"; }

    bool isEmpty() const { return getChildren().empty(); }

protected:
    void createSection(std::string title);
    /// The first starts selected.
    void createRadio(QelObject* object, std::string text);
    /// What the selected radio button stands for; null for none.
    QelObject* getChoice() const;
    void createButton(Text text, std::function<void()> action, bool primary);

private:
    Reference<ButtonGroup> group_ = makeRef<ButtonGroup>();
    Column* radios_ = nullptr;
};

/// What the actual profile allows, and when.
class ActualProfileSection : public ProfileSection {
public:
    ActualProfileSection(Profile const& profile, User const& user);

private:
    enum class Level { Period, Limit };

    void createSubSect(std::string text, Level level);
    void createLimit(Text caption, std::string const& value);
    void createLimitSections(std::string const& when, Limitation const& limitation);
};

/// Activates another of the user's waiting or paused profiles.
class SwitchProfileSection : public ProfileSection {
public:
    explicit SwitchProfileSection(User const& user);

private:
    void switchProfile();

    std::uint32_t userId_;
};

/// Sells a profile through one of the gateways of the payment owner.
class BuyProfileSection : public ProfileSection {
public:
    explicit BuyProfileSection(Customer const& paymentOwner);

private:
    void buyProfile();

    ProfileSelectField* profiles_ = nullptr;
};

}  // namespace varnel
