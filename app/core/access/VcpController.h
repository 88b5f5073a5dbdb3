#pragma once

#include "app/core/access/AccessController.h"

namespace varnel {

/// The controller of an administrator's session.
class VcpController : public AccessController {
public:
    explicit VcpController(ContentPane* pane, AccessController const* previous = nullptr);

    std::string_view getClass() const override { return "VcpController"; }

    bool acceptsUrlPath(std::string_view basePath) const override;
    /// The page that the customer has chosen, or the users page when there is none that it may view.
    std::uint32_t getDefaultModelIndex() const override;
    bool isActionAllowed(std::uint32_t action) const override;

    /// Whether anything has changed since the database was new.
    static bool configExists();

private:
    oz::message loginRequest(std::string const& login, std::string const& password) const override;
    std::uint32_t acceptLogin(std::string const& login, oz::message const& reply, std::string& error) override;
    Reference<MainPage> createMainPage(bool force) override;

    void init();
    void initModelPermissions();
    static void initObservers();
    static void constructBaseMsg(std::string const& login, oz::message const& reply);
};

}  // namespace varnel
