#include "app/records/profiles/Profile.h"

#include <fmt/format.h>

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/fields/FieldTable.h"
#include "platform/base/ValueTexts.h"

namespace varnel {

DataHandler* Profile::getHandler() const {
    return ProfileHandler::getSingleton();
}

void Profile::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::profile;
    fields.ungrouped()
        .add<KorText>("p_name", k::name, Text::Name, &Profile::name_, field::column)
        .add<KorText>("p_nameForUser", k::nameForUser, Text::NameForUsers, &Profile::nameForUser_, field::column)
        .add<KorCustNameField>("p_owner", key::owner, Text::Owner, &Profile::owner_)
        .add<KorDurationField>("p_validity", k::validity, Text::Validity, &Profile::validity_, field::column)
        .add<KorProfileStartField>("p_startsAt", k::startsAt, Text::Starts, &Profile::startsAt_, field::column)
        .add<KorMoneyField>("p_price", k::price, Text::Price, &Profile::price_, field::column);
}

std::string Profile::toString() const {
    if (!showForUser_)
        return name_;
    if (price_ == 0)
        return getNameForUser();
    std::string price = u2money(price_);
    appendJoined(price, " ", getCurrency());
    return fmt::format("{} ({})", getNameForUser(), price);
}

std::string Profile::getNameForUser() const {
    if (!nameForUser_.empty())
        return nameForUser_;
    return name_.empty() ? fmt::format("{} #{}", I18N::getText(Text::Profile), getId()) : name_;
}

/// Kept, since a list words its entries each time it is drawn.
std::string const& Profile::getCurrency() const {
    if (!currency_) {
        Reference<Customer> const owner = getOwner();
        currency_ = owner ? owner->getCurrency() : std::string();
    }
    return *currency_;
}

ProfileParts const& Profile::getParts(bool reload) const {
    if (reload || parts_.empty())
        parts_ = ProfilePartHandler::getSingleton()->getProfileParts(getId());
    return parts_;
}

}  // namespace varnel
