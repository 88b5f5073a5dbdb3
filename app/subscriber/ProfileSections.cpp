#include "app/subscriber/ProfileSections.h"

#include <fmt/core.h>

#include "app/admin/profiles/ProfileSelectField.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/session/Results.h"
#include "app/core/util/TimeTexts.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/subscriber/UserStatusPageModel.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/base/RateLimit.h"
#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

std::string unlimitedAccess(std::string_view when) {
    std::string text = I18N::getText(Text::Unlimited) + ' ' + I18N::getText(Text::Access);
    appendJoined(text, " ", when);
    return text;
}

std::string rateText(Limitation const& limitation) {
    return RateLimit(limitation.getRateLimit())
        .getUserFriendly(' ' + I18N::getText(Text::Download), ' ' + I18N::getText(Text::Upload), ", ");
}

std::string trafficText(Limitation const& limitation) {
    std::pair<std::uint64_t, Text> const limits[] = {{limitation.getDownloadLimit(), Text::Download},
                                                     {limitation.getUploadLimit(), Text::Upload},
                                                     {limitation.getTransferLimit(), Text::Total}};
    std::string text;
    for (auto const& [bytes, kind] : limits) {
        if (bytes != 0)
            appendJoined(text, ", ", bytes2str(bytes) + ' ' + I18N::getText(kind));
    }
    return text;
}

}  // namespace

void ProfileSection::createSection(std::string title) {
    addNew<Label>(std::move(title))->setRole(Label::Role::Heading);
}

void ProfileSection::createRadio(QelObject* object, std::string text) {
    if (!radios_)
        radios_ = addNew<Column>();
    auto* const radio = radios_->addNew<ObjRadioButton>(std::move(text), object);
    group_->add(radio);
    if (!group_->getSelected())
        radio->setSelected(true);
}

QelObject* ProfileSection::getChoice() const {
    auto const* const radio = static_cast<ObjRadioButton const*>(group_->getSelected());
    return radio ? radio->getObject() : nullptr;
}

void ProfileSection::createButton(Text text, std::function<void()> action, bool primary) {
    auto* const button = addNew<Button>(I18N::getText(text));
    button->setStyleName("BasicButton");
    button->setPrimary(primary);
    button->onAction(std::move(action));
}

ActualProfileSection::ActualProfileSection(Profile const& profile, User const& user) {
    createSection(fmt::format("{} ({})", I18N::getText(Text::ActualProfile), profile.getNameForUser()));
    if (std::uint32_t const end = user.getActualProfileEnd(); end != 0 && end != kUnknown && end != kUnlimited)
        createSubSect(I18N::getText(Text::ValidUntil) + ": " + date2str(end, true, false), Level::Period);

    auto const periods = ProfilePart::mergeLimitsByTime(profile.getParts());
    if (periods.empty())
        createSubSect(unlimitedAccess({}), Level::Period);
    for (auto const& [period, limitation] : periods)
        createLimitSections(period.getUserFriendly(), *limitation);
}

void ActualProfileSection::createLimitSections(std::string const& when, Limitation const& limitation) {
    std::string const rate = rateText(limitation);
    if (rate.empty() && limitation.isUnlimitedTimeTraf())
        return createSubSect(unlimitedAccess(when), Level::Period);

    std::string title = I18N::getText(Text::Limitations);
    appendJoined(title, " ", when);
    createSubSect(std::move(title), Level::Period);
    createLimit(Text::SpeedLimit, rate);
    createLimit(Text::Traffic, trafficText(limitation));
    if (limitation.getUptimeLimit() != 0)
        createLimit(Text::Time, duration2nice(limitation.getUptimeLimit()));
}

void ActualProfileSection::createLimit(Text caption, std::string const& value) {
    if (!value.empty())
        createSubSect(I18N::getText(caption) + ": " + value, Level::Limit);
}

void ActualProfileSection::createSubSect(std::string text, Level level) {
    addNew<Label>(std::move(text), level == Level::Limit ? "ProfileLimit" : "ProfilePeriod");
}

SwitchProfileSection::SwitchProfileSection(User const& user) : userId_(user.getId()) {
    auto candidates = user.getProfiles();
    std::erase_if(candidates, [&](auto const& held) {
        bool const isIdle = held->getState() == profileState::waiting || held->getState() == profileState::paused;
        return !isIdle || held->getId() == user.getActualProfileId();
    });
    if (candidates.empty())
        return;

    createSection(I18N::getText(Text::SwitchProfile));
    for (auto const& held : candidates) {
        if (!held->getProfile())
            continue;
        std::string name = held->getProfile()->getNameForUser();
        if (held->getState() == profileState::paused)
            name += " (" + held->getStateStr() + ')';
        createRadio(held, std::move(name));
    }
    createButton(
        Text::Activate, [this] { switchProfile(); }, false);
}

void SwitchProfileSection::switchProfile() {
    QelObject const* const held = getChoice();
    if (held && showOutcome(UserHandler::getSingleton()->activateProfile(userId_, held->toInt())))
        UserStatusPageModel::getActive()->refreshProfiles();
}

BuyProfileSection::BuyProfileSection(Customer const& paymentOwner) {
    std::uint32_t const methods = paymentOwner.getValidPayMethods();
    if (methods == 0)
        return;
    auto const forSale = makeRef<VarnelTableFilter>();
    forSale->add(key::profile::price, 0, op::greater);
    auto const profiles = makeRef<ProfileSelectField>(forSale, true);
    if (profiles->getModel().size() == 0)
        return;

    createSection(I18N::getText(Text::BuyNewProfile));
    if (methods & payMethod::payPal)
        createRadio(makeRef<QelInteger>(paymentMethod::payPal), I18N::getText(Text::Paypal));
    if (methods & payMethod::authorizeNet)
        createRadio(makeRef<QelInteger>(paymentMethod::authorizeNet), paymentOwner.getANNameForUser());

    auto* const row = addNew<Row>();
    row->addNew<Label>(I18N::getText(Text::Profile) + ": ");
    row->add(profiles);
    profiles_ = profiles;
    createButton(
        Text::Purchase, [this] { buyProfile(); }, true);
}

void BuyProfileSection::buyProfile() {
    Reference<User> const user = User::getActive();
    Reference<Profile> const profile = profiles_->getSelectedProfile();
    if (!user)
        return showFailure(Text::OperationFailed, I18N::getText(Text::InternalError));
    if (!profile || !getChoice())
        return showFailure(Text::OperationFailed, I18N::getText(Text::InvalidData));

    std::string error;
    std::uint32_t const id = PaymentHandler::getSingleton()->startPayment(*user, *profile, getChoice()->toInt(), error);
    if (id == kNoId)
        return showFailure(Text::OperationFailed, error);
    UserStatusPageModel::getActive()->followPayment(id);
}

}  // namespace varnel
