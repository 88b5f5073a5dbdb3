#include "app/records/fields/ChoiceFields.h"

#include <fmt/format.h>

#include <cstdlib>
#include <initializer_list>

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/store/VarnelStore.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/message/RecordValues.h"

namespace varnel {

namespace {

/// As hours and minutes: 545 is 05:45 east.
constexpr int kTimeZones[] = {-1200, -1100, -1000, -930, -900, -800, -700, -600, -500, -430, -400, -330, -300, -200,
                              -100,  0,     100,   200,  300,  330,  400,  430,  500,  530,  545,  600,  630,  700,
                              800,   845,   900,   930,  1000, 1030, 1100, 1130, 1200, 1245, 1300, 1400};

struct Choice {
    std::uint32_t value;
    Text text;
};

Reference<DefaultListModel> listOf(std::initializer_list<Choice> choices) {
    auto list = makeRef<DefaultListModel>();
    for (auto const& [value, text] : choices)
        list->add(makeRef<QelIntStringPair>(value, I18N::getText(text)));
    return list;
}

}  // namespace

Reference<DefaultListModel> KorCustNameField::createListModel() const {
    return makeRef<DefaultListModel>(CustomerHandler::getSingleton()->getAllowedCustNames(getHandlerID()));
}

std::string KorCustNameField::unlistedText(std::uint32_t id) const {
    return id == kNoId ? std::string() : fmt::format("{} #{}", I18N::getText(Text::Customer), id);
}

std::uint32_t KorCustNameField::offeredFor(std::uint32_t id, ListModel const& customers) const {
    if (id != kNoId || customers.size() == 0)
        return id;
    std::uint32_t const own = VarnelStore::getActive()->getCustID();
    return customers.indexOfIntId(own) >= 0 ? own : customers.get(0)->toInt();
}

std::string KorTimeZoneField::timeOffsetToString(int hours, int minutes) {
    return fmt::format("{:+03}:{:02}", hours, minutes);
}

Reference<DefaultListModel> KorTimeZoneField::createListModel() const {
    auto zones = listOf({{kParentTimeZone, Text::ParentTimeZone}});
    for (int const zone : kTimeZones) {
        auto const [hours, minutes] = std::div(zone, 100);
        auto const seconds = static_cast<std::uint32_t>((hours * 60 + minutes) * 60);
        zones->add(makeRef<QelIntStringPair>(seconds, timeOffsetToString(hours, std::abs(minutes))));
    }
    return zones;
}

Reference<DefaultListModel> KorCustPermField::createListModel() const {
    return listOf({
        {level::readOnly, Text::ReadOnly},
        {level::readWrite, Text::ReadWrite},
        {level::full, Text::Full},
        {level::owner, Text::Owner},
    });
}

Reference<DefaultListModel> KorLogStatusField::createListModel() const {
    return listOf({
        {logStatus::authSuccess, Text::AuthorizationSuccess},
        {logStatus::acctSuccess, Text::AccountingSuccess},
        {logStatus::authFailure, Text::AuthorizationFailure},
        {logStatus::acctFailure, Text::AccountingFailure},
    });
}

Reference<DefaultListModel> KorPaymentMethodField::createListModel() const {
    return listOf({
        {paymentMethod::unknown, Text::Unknown},
        {paymentMethod::authorizeNet, Text::AuthorizeNet},
        {paymentMethod::payPal, Text::Paypal},
        {paymentMethod::customerDeposit, Text::CustomerDeposit},
    });
}

Reference<DefaultListModel> KorPaymentStatusField::createListModel() const {
    return listOf({
        {paymentStatus::started, Text::Started},
        {paymentStatus::pending, Text::Pending},
        {paymentStatus::approved, Text::Approved},
        {paymentStatus::declined, Text::Declined},
        {paymentStatus::error, Text::Error},
        {paymentStatus::timeout, Text::Timeout},
        {paymentStatus::aborted, Text::Aborted},
    });
}

Reference<DefaultListModel> KorProfileStartField::createListModel() const {
    return listOf({
        {profileStart::atFirstLogon, Text::AtFirstLogon},
        {profileStart::atMonthStart, Text::AtMonthStart},
        {profileStart::now, Text::Now},
    });
}

Reference<DefaultListModel> KorWirelessEncAlgoField::createListModel() const {
    return listOf({
        {wirelessAlgo::none, Text::None},
        {wirelessAlgo::wep40, Text::Wep40Bit},
        {wirelessAlgo::wep104, Text::Wep104Bit},
        {wirelessAlgo::aesCcm, Text::AesCcm},
        {wirelessAlgo::tkip, Text::Tkip},
    });
}

}  // namespace varnel
