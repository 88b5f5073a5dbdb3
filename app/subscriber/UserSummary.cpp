#include "app/subscriber/UserSummary.h"

#include "app/core/handlers/UserHandler.h"
#include "app/core/util/TimeTexts.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

std::string moneyText(std::uint32_t amount) {
    Customer const* const customer = Customer::getActive();
    return u2money(amount) + ' ' + (customer ? customer->getCurrency() : std::string());
}

struct Line {
    Text caption;
    std::string (*value)(User const&);
};

constexpr Line kLines[] = {
    {Text::TillTime, [](User const& user) { return unltstamp2str(user.getTillTime()); }},
    {Text::TimeLeft, [](User const& user) { return unldur2str(user.getTimeLeft()); }},
    {Text::MoneyPaid, [](User const& user) { return moneyText(user.getMoneyPaid()); }},
    {Text::MoneyUsed, [](User const& user) { return moneyText(user.getMoneyUsed()); }},
    {Text::MoneyLeft, [](User const& user) { return moneyText(user.getMoneyLeft()); }},
    {Text::UptimeUsed, [](User const& user) { return time2str(user.getUptimeUsed()); }},
    {Text::DownloadUsed, [](User const& user) { return bytes2str(user.getDownloadUsed()); }},
    {Text::UploadUsed, [](User const& user) { return bytes2str(user.getUploadUsed()); }},
};

}  // namespace

UserSummary::UserSummary() {
    getPellam().reg(this, "UserSummary");
    auto* const grid = addNew<Grid>(2);
    for (Line const& line : kLines)
        addField(*grid, I18N::getText(line.caption));
    setSummary();
}

void UserSummary::addField(Grid& grid, std::string const& caption) {
    grid.addNew<Label>(caption + ": ");
    values_.push_back(grid.addNew<SimpleLabel>(I18N::getText(Text::Unknown)));
}

void UserSummary::setSummary() {
    Reference<User> const user = UserHandler::getSingleton()->getRecord(VarnelStore::getActive()->getUserID());
    if (!user)
        return;
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i]->setText(kLines[i].value(*user));
}

}  // namespace varnel
