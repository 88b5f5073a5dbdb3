#include "app/admin/setup/MainSetupPage.h"

#include <fmt/format.h>

#include "app/core/access/AccessController.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/RouterHandler.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/fields/inputs/RegExpFields.h"
#include "platform/message/Error.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

namespace {

constexpr char const* kInitialLogin = "admin";
constexpr std::size_t kLongestText = 63;
constexpr std::size_t kLongestCustomerPassword = 50;

FieldGroup& addGroup(Component& content, Text title) {
    auto* const group = content.addNew<FieldGroup>(I18N::getText(title), true);
    group->setStyleName("MainSetupFieldGroup");
    return *group;
}

/// A bold caption marks a value that is required.
template <typename Input>
Input* addLine(FieldGroup& group, Text caption, Font font = Font::Plain) {
    auto const label = makeRef<Label>(I18N::getText(caption) + ':', "FormComponentTitle");
    label->setFont(font);
    auto const input = makeRef<Input>();
    input->setStyleName("FormComponentData");
    group.addRow({label, input});
    return input;
}

bool refuse(TextField& input, Text step, std::string_view reason) {
    input.markInvalid();
    showFailure(step, reason);
    return false;
}

/// Adds a record, or updates the one that `findExisting` names when the service says that it is there already.
bool addOrUpdate(VarnelHandler& handler, oz::message const& fields, std::function<std::uint32_t()> const& findExisting,
                 Text cannotAdd, Text cannotUpdate) {
    oz::message reply;
    handler.addObj(fields, reply);
    if (!oz::isError(reply))
        return true;
    std::uint32_t const id = reply.get(key::errorCode) == error::alreadyExists ? findExisting() : kNoId;
    if (id == kNoId) {
        showFailure(cannotAdd, oz::getError(reply));
        return false;
    }
    std::string const error = handler.setObj(id, fields);
    if (!error.empty())
        showFailure(cannotUpdate, error);
    return error.empty();
}

void leaveSetup() {
    AccessController::getActive()->showMainPage(true);
}

}  // namespace

MainSetupPage::MainSetupPage() : MainPage(makeRef<WindowPane>(I18N::getText(Text::VarnelSetup))) {
    auto& window = static_cast<WindowPane&>(*getRoot());
    window.setStyleName("MainSetupPage");
    window.setClosable(false);
    Column& content = *window.addNew<Column>();
    addGroups(content);
    content.addNew<Label>(I18N::getText(Text::BoldNamesIndicateRequiredValues), "FormLegend");
    addButtons(window);
}

void MainSetupPage::addGroups(Component& content) {
    FieldGroup& customer = addGroup(content, Text::Customer);
    customerLogin_ = addLine<TextField>(customer, Text::Name, Font::Bold);
    customerLogin_->setText(kInitialLogin);
    customerPassword_ = addLine<PasswordField>(customer, Text::Password);
    currency_ = addLine<TextField>(customer, Text::Currency);

    FieldGroup& router = addGroup(content, Text::AddRouter);
    routerAddress_ = addLine<IPRegExpField>(router, Text::IpAddress, Font::Bold);
    routerSecret_ = addLine<TextField>(router, Text::Secret);

    FieldGroup& user = addGroup(content, Text::AddUser);
    userLogin_ = addLine<TextField>(user, Text::Login, Font::Bold);
    userPassword_ = addLine<PasswordField>(user, Text::Password);
}

void MainSetupPage::addButtons(Component& content) {
    Row* const buttons = content.addNew<Row>();
    buttons->setStyleName("FormButtons");

    Button* const skip = buttons->addNew<Button>(I18N::getText(Text::Skip));
    skip->setStyleName("SkipButton");
    skip->onAction(leaveSetup);

    Button* const done = buttons->addNew<Button>(I18N::getText(Text::Done));
    done->setStyleName("DoneButton");
    done->setPrimary(true);
    done->onAction([this] { updateDB(); });
}

void MainSetupPage::updateDB() {
    if (!checkInput())
        return;
    std::uint32_t const customerId = updateCustomer();
    if (customerId == kNoId || !addRouter(customerId) || !addUser(customerId))
        return;
    if (std::string const error = SettingHandler::getSingleton()->setSetupDone(); !error.empty())
        return showFailure(Text::OperationFailed, error);
    showSuccess(Text::SetupComplete);
    leaveSetup();
}

bool MainSetupPage::checkInput() {
    struct Limit {
        TextField* input;
        std::size_t characters;
        Text step;
        Text caption;
    };
    Limit const limits[] = {
        {customerLogin_, kLongestText, Text::CannotUpdateCustomer, Text::Name},
        {customerPassword_, kLongestCustomerPassword, Text::CannotUpdateCustomer, Text::Password},
        {routerSecret_, kLongestText, Text::CannotAddRouter, Text::Secret},
        {userLogin_, kLongestText, Text::CannotAddUser, Text::Login},
        {userPassword_, kLongestText, Text::CannotAddUser, Text::Password},
    };
    for (auto const& [input, characters, step, caption] : limits) {
        if (characterCount(input->getText()) > characters)
            return refuse(*input, step,
                          fmt::format("{} is longer than {} characters", I18N::getText(caption), characters));
    }
    if (customerLogin_->getText().empty())
        return refuse(*customerLogin_, Text::CannotUpdateCustomer, I18N::getText(Text::LoginEmpty));
    // The address is the only input that has a pattern.
    return getRoot()->validate() ||
           refuse(*routerAddress_, Text::CannotUpdateRouter, I18N::getText(Text::InvalidIpAddress));
}

std::uint32_t MainSetupPage::updateCustomer() {
    oz::message fields;
    fields.insert(key::customer::login, customerLogin_->getText())
        .insert(key::customer::currency, currency_->getText());
    // The password that the system was started with stays unless another is chosen.
    if (!customerPassword_->getText().empty())
        fields.insert(key::customer::password, customerPassword_->getText());

    CustomerHandler& customers = *CustomerHandler::getSingleton();
    std::uint32_t const id = customers.getFirstCustId(true);
    oz::message reply;
    if (id == kNoId)
        customers.addObj(fields, reply);
    else
        customers.setObj(id, fields, reply);
    if (!oz::isError(reply))
        return reply.get(key::id, id);
    showFailure(Text::CannotUpdateCustomer, oz::getError(reply));
    return kNoId;
}

bool MainSetupPage::addRouter(std::uint32_t customerId) {
    if (routerAddress_->getText().empty())
        return true;
    std::uint32_t const address = routerAddress_->getValue().value_or(0);
    oz::message fields;
    fields.insert(key::owner, customerId)
        .insert(key::router::address, address)
        .insert(key::router::secret, routerSecret_->getText());
    RouterHandler& routers = *RouterHandler::getSingleton();
    return addOrUpdate(
        routers, fields, [&] { return routers.getRouterIdByIp(address); }, Text::CannotAddRouter,
        Text::CannotUpdateRouter);
}

bool MainSetupPage::addUser(std::uint32_t customerId) {
    std::string const& login = userLogin_->getText();
    if (login.empty())
        return refuse(*userLogin_, Text::CannotAddUser, I18N::getText(Text::LoginEmpty));
    oz::message fields;
    fields.insert(key::owner, customerId)
        .insert(key::user::name, login)
        .insert(key::user::password, userPassword_->getText());
    UserHandler& users = *UserHandler::getSingleton();
    return addOrUpdate(
        users, fields, [&] { return users.getUserIdByLogin(login); }, Text::CannotAddUser, Text::CannotUpdateUser);
}

}  // namespace varnel
