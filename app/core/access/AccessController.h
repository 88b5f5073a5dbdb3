#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/core/access/Actions.h"
#include "platform/base/Reference.h"
#include "platform/message/Message.h"
#include "platform/message/Protocol.h"

namespace varnel {

class ContentPane;
class LoginForm;
class MainPage;
class MenuCounter;
class PageModel;

/// Decides what one session sees and may do: it carries out the login, keeps the pages and answers for every action.
///
/// Its answers shape the pages. The database service checks every request again for itself.
class AccessController : public QelObject {
public:
    using PageMap = std::map<std::uint32_t, Reference<PageModel>>;

    ~AccessController() override;

    std::string_view getClass() const override { return "AccessController"; }

    /// Null outside a session.
    static AccessController* getActive();
    /// Whether the active session may do that; false outside a session.
    static bool allows(std::uint32_t operation, std::uint32_t type);
    /// The permission word for the bits of an administrator's login reply.
    static std::uint32_t customerPermToGlobalPerm(std::uint32_t bits);

    virtual bool acceptsUrlPath(std::string_view basePath) const = 0;
    /// The id of the page that is shown first.
    virtual std::uint32_t getDefaultModelIndex() const = 0;
    /// Takes an `actionCode`. One that the controller does not know is refused.
    virtual bool isActionAllowed(std::uint32_t action) const;

    std::uint32_t getPermissions() const { return permissions_; }
    void setPermissions(std::uint32_t permissions) { permissions_ = permissions; }

    // Each is kept under its id, in place of an earlier one. The getters give null for an unknown id.
    void addModel(PageModel* model);
    void addCounter(MenuCounter* counter);
    PageModel* getModel(std::uint32_t id) const;
    MenuCounter* getCounter(std::uint32_t id) const;
    PageModel* getDefaultModel() const { return getModel(getStartPage()); }
    /// The pages that the session may view.
    PageMap getAvailableModels() const;
    /// Null until the login.
    MainPage* getMainPage() const;

    void showLoginForm();
    /// A granted login brings the main page, in that person's language.
    /// Has the service check the login without holding up other sessions: when its answer does not come at once, it is
    /// taken at the browser's next polls. An attempt that the address's failures throttle is refused unchecked.
    void processLogin(std::string const& login, std::string const& password);
    /// Builds the main page in the session's language. `force` passes over the first-run setup.
    void showMainPage(bool force);
    /// Does nothing for a page that is unknown or may not be viewed.
    void showModel(std::uint32_t id);
    void showDefaultModel() { showModel(getStartPage()); }
    /// `kNoId` until a page is shown.
    std::uint32_t getShownPage() const { return shownPage_; }
    /// Has that page shown in place of the default one, if it may be viewed.
    void setStartPage(std::uint32_t id) { startPage_ = id; }

protected:
    /// Takes over the login form of `previous`, when there is one.
    AccessController(ContentPane* pane, AccessController const* previous);

    /// The request that checks a login and its password.
    virtual oz::message loginRequest(std::string const& login, std::string const& password) const = 0;
    /// Gives the permission word of the service's reply to `loginRequest` and makes the session that person's, or gives
    /// `rights::none` and the reason.
    virtual std::uint32_t acceptLogin(std::string const& login, oz::message const& reply, std::string& error) = 0;
    virtual Reference<MainPage> createMainPage(bool force) = 0;

    /// Enters each of the `operations` on that type in the action table.
    void permit(std::uint32_t operations, std::uint32_t type, std::uint32_t requiredRights);
    /// A login, which carries nothing of the session's base message.
    static oz::message loginMessage(std::uint32_t command, oz::message credentials);

private:
    class LoginWait;

    std::uint32_t getStartPage() const;
    /// Carries out a login once the service has answered it.
    void finishLogin(std::string const& login, oz::message const& reply);

    Reference<ContentPane> pane_;
    Reference<MainPage> mainPage_;
    Reference<LoginForm> loginForm_;
    std::uint32_t permissions_ = rights::none;
    /// While a login waits for the service, another attempt is not made.
    bool isLoginPending_ = false;
    PageMap models_;
    std::uint32_t startPage_ = kNoId;
    std::uint32_t shownPage_ = kNoId;
    std::map<std::uint32_t, Reference<MenuCounter>> counters_;
    std::map<std::uint32_t, std::uint32_t> requiredRights_;  ///< By action code.
};

}  // namespace varnel
