#pragma once

#include "app/core/frame/MainPage.h"

namespace varnel {

class IPRegExpField;
class TextField;

/// What the first administrator sees in place of the main page: it sets up the customer, a router and a user.
///
/// A run that fails keeps what its earlier steps have stored, and the next one updates those records.
class MainSetupPage : public MainPage {
public:
    MainSetupPage();

    std::string_view getClass() const override { return "MainSetupPage"; }
    void setContent(Component*) override {}

private:
    void addGroups(Component& content);
    void addButtons(Component& content);

    // Each of these shows why it failed, if it did.
    void updateDB();
    bool checkInput();
    /// `kNoId` on failure.
    std::uint32_t updateCustomer();
    bool addRouter(std::uint32_t customerId);
    bool addUser(std::uint32_t customerId);

    TextField* customerLogin_ = nullptr;
    TextField* customerPassword_ = nullptr;
    TextField* currency_ = nullptr;
    IPRegExpField* routerAddress_ = nullptr;
    TextField* routerSecret_ = nullptr;
    TextField* userLogin_ = nullptr;
    TextField* userPassword_ = nullptr;
};

}  // namespace varnel
