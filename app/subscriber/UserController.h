#pragma once

#include "app/core/access/AccessController.h"

namespace varnel {

/// The controller of a subscriber's session, which may view its two pages and do nothing else.
class UserController : public AccessController {
public:
    explicit UserController(ContentPane* pane, AccessController const* previous = nullptr);

    std::string_view getClass() const override { return "UserController"; }

    bool acceptsUrlPath(std::string_view basePath) const override;
    std::uint32_t getDefaultModelIndex() const override { return page::userStatus; }

private:
    oz::message loginRequest(std::string const& login, std::string const& password) const override;
    std::uint32_t acceptLogin(std::string const& login, oz::message const& reply, std::string& error) override;
    Reference<MainPage> createMainPage(bool force) override;

    static void constructBaseMsg(oz::message const& reply);
};

}  // namespace varnel
