/*
 * Holds the state of one browser session: its store, language, window, controller and cached
 * records. init() creates the window and calls restart(), which drops any login and shows the
 * login form for the customer named in the URL. Later requests get their controller from
 * getControllerByUrl(), which replaces it when the path calls for the other kind. reloadSessions()
 * goes through all sessions after stored settings change, and either rebuilds their pages or sends
 * them back to the login form.
 */
#include "app/core/session/VarnelApp.h"

#include "app/appearance/StyleController.h"
#include "app/core/access/VcpController.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/reports/PopupData.h"
#include "app/reports/ReportConfig.h"
#include "app/subscriber/UserController.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Strings.h"
#include "platform/base/Trace.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/servlet/Servlet.h"

namespace varnel {
namespace {

/// A translation has no entries for the toolkit's words, so the nearest ones that it has stand in for them.
constexpr std::pair<ToolkitText, Text> kToolkitTexts[] = {
    {ToolkitText::Add, Text::Add},
    {ToolkitText::Cancel, Text::Cancel},
    {ToolkitText::Clear, Text::Delete},
    {ToolkitText::Close, Text::Close},
    {ToolkitText::Confirm, Text::Apply},
    {ToolkitText::FirstPage, Text::FirstPage},
    {ToolkitText::Invalid, Text::InvalidData},
    {ToolkitText::NoRows, Text::None},
    {ToolkitText::Of, Text::Of},
    {ToolkitText::Remove, Text::Remove},
    {ToolkitText::Total, Text::Total},
    {ToolkitText::Upload, Text::Upload},
};

ListenerList<VarnelApp>& allSessions() {
    static ListenerList<VarnelApp> sessions;
    return sessions;
}

/// Builds what a session shows anew, with the style, columns and language that are stored now.
class Reload : public Runnable {
public:
    std::uint32_t getCallbackInterval() const override { return 0; }

    void run() override {
        // Comes first because both branches below clear the session's tasks, and this one may be
        // among them.
        finish();
        VarnelApp& app = *VarnelApp::getActive();
        // A session without a main page is still at its login form, so there is no page to return
        // to and it starts over.
        if (app.getController()->getMainPage())
            app.recreateController(app.getController()->getShownPage());
        else
            app.restart();
    }
};

}  // namespace

VarnelApp::VarnelApp() : store_(makeRef<VarnelStore>()), translator_(makeRef<I18N>()) {
    getPellam().reg(this, "VarnelApp");
    allSessions().add(this);
}

VarnelApp::~VarnelApp() = default;

Reference<Window> VarnelApp::init() {
    tdout("VarnelApp::init()");
    // Needed before restart(), whose controller is built on the window's content.
    window_ = makeRef<Window>();
    restart();
    return window_;
}

std::string VarnelApp::getToolkitText(ToolkitText text) const {
    bool const isTranslated = translator_->getLoadedLanguage() != kDefaultLanguageFile;
    for (auto const& [word, id] : kToolkitTexts) {
        // In the default language no entry matches, and the toolkit's own word is used. In a
        // translated session, Clear shows the word for Delete, while a word that is not in the
        // table still falls back to the toolkit's.
        if (isTranslated && word == text)
            return translator_->getWordById(id);
    }
    return ExtraApp::getToolkitText(text);
}

void VarnelApp::restart() {
    tdout("VarnelApp::restart()");
    // Replaces the store, so the customer id has to be set after it, and before the language and
    // style of that customer are loaded.
    forgetLogin();

    std::uint32_t const customerId = getCustIdFromUrl();
    store_->setBaseMsg(oz::message().insert(key::customerId, customerId));
    translator_->setLanguage(SettingHandler::getSingleton()->getDefaultLanguage());
    controller_ = createAccessController(getBasePath() == kAdminBasePath, nullptr);
    getStyleController()->loadStyleById(customerId, kLoginStyleSheet);
    controller_->showLoginForm();
}

void VarnelApp::forgetLogin() {
    // There is no controller on the first start, and so nobody to log out. Later, the logout has
    // to run while the old store is still in place.
    if (controller_)
        logOut();
    ++generation_;
    store_ = makeRef<VarnelStore>();
    clearTasks();
    clearFieldConfigs();
    // The cached customer and user were read for the old login and must not outlive it.
    resetCache();
    prototypes_.clear();
    popupData_ = nullptr;
    reportConfig_ = nullptr;
    setDownloadFile({});
}

Reference<AccessController> VarnelApp::createAccessController(bool forAdministrator,
                                                              AccessController const* previous) const {
    tdout("{}::createAccessController()", getClass());
    if (forAdministrator)
        return makeRef<VcpController>(&window_->getContent(), previous);
    return makeRef<UserController>(&window_->getContent(), previous);
}

// The pointer belongs to the session and holds until the controller is next replaced, so it should
// be fetched anew for each request.
AccessController* VarnelApp::getControllerByUrl() {
    bool const forAdministrator = getBasePath() == kAdminBasePath;
    if (controller_->acceptsUrlPath(getBasePath())) {
        tdout("----------> Using the same ctrl ({}) for path {}", controller_->getClass(), getBasePath());
        return controller_;
    }
    tdout("----------> switching to {} from ({}) for path {}", forAdministrator ? "Vcp" : "User",
          controller_->getClass(), getBasePath());
    // The old controller is passed along and stays alive until the new one is built, so the new
    // one can take over from it.
    controller_ = createAccessController(forAdministrator, controller_);
    return controller_;
}

void VarnelApp::recreateController(std::uint32_t startPage) {
    clearTasks();
    // Read before the old controller is replaced. The new one is created without a predecessor, so
    // permissions and start page are handed over here.
    std::uint32_t const permissions = controller_->getPermissions();
    // The old controller decides the kind, not the URL, so that a rebuild keeps an administrator
    // an administrator.
    controller_ = createAccessController(controller_->acceptsUrlPath(kAdminBasePath), nullptr);
    controller_->setPermissions(permissions);
    controller_->setStartPage(startPage);
    controller_->showMainPage(true);
}

void VarnelApp::reloadSessions() {
    VarnelApp const* const active = getActive();
    allSessions().forEach([active](VarnelApp& app) {
        // Makes each session the active one in turn, because the handlers work for whichever
        // session is active.
        Scope const scope(&app);
        // Anyone logged in whose account is gone or has another name goes back to the login form.
        // A session still at that form skips the check, and Reload restarts it. The calling
        // session is rebuilt at once, the others by a task of their own.
        if (app.controller_->getMainPage() && !app.confirmIdentity())
            app.restart();
        else if (&app == active)
            Reload().run();
        else
            app.enqueueTask(makeRef<Reload>());
    });
}

bool VarnelApp::confirmIdentity() {
    // Keeps the old record alive past resetCache(), for comparison with the one that getUser()
    // reads anew.
    Reference<User> const known = user_;
    resetCache();
    // Without an earlier record there is nothing to compare, and the identity counts as not
    // confirmed.
    if (store_->getUserID() != kNoId)
        return known && getUser() && user_->getUsername() == known->getUsername();
    // An administrator has no user record, so the customer's present login is compared with the
    // one in the store's base message.
    return getCustomer() && customer_->getLogin() == store_->getBaseMsg().get(key::adminLogin);
}

std::string VarnelApp::getCustPublicIdFromUrl() {
    Application const* const app = getActive();
    // The first part of the path: "abc/page" gives "abc", and a path without a slash is taken
    // whole.
    return app ? app->getSubPath().substr(0, app->getSubPath().find('/')) : std::string();
}

std::uint32_t VarnelApp::getCustIdFromUrl() {
    std::string const publicId = getCustPublicIdFromUrl();
    std::uint32_t id = publicId.empty() ? kNoId : CustomerHandler::getSingleton()->getCustIdByPublicId(publicId);
    // An absent or unknown public id falls back to the first customer, so that the login form can
    // still appear.
    if (id == 0 || id == kNoId)
        id = CustomerHandler::getSingleton()->getFirstCustId(true);
    tdout("custId = {}, custPubId = {}", id, publicId);
    return id;
}

VarnelStore* VarnelApp::getStore() const {
    return store_;
}

AccessController* VarnelApp::getController() const {
    return controller_;
}

I18N* VarnelApp::getI18N() const {
    return translator_;
}

StyleController* VarnelApp::getStyleController() {
    if (!styleController_)
        styleController_ = makeRef<StyleController>();
    return styleController_;
}

void VarnelApp::showTitle(std::string_view pageName) {
    std::string title = getStyleController()->getActiveValue(kWindowTitleStyle);
    appendJoined(title, ": ", pageName);
    window_->setTitle(std::move(title));
}

// Read once and kept until the cache is reset. A lookup that finds nothing is not remembered, so
// the next call asks again. The session's own store is passed, so the result does not depend on
// which session is active.
Customer* VarnelApp::getCustomer() {
    if (!customer_)
        customer_ = CustomerHandler::getSingleton()->getRecord(store_->getCustID(), true, store_);
    return customer_;
}

// Null for an administrator, without a request, as the store then has no user id.
User* VarnelApp::getUser() {
    if (!user_ && store_->getUserID() != kNoId)
        user_ = UserHandler::getSingleton()->getRecord(store_->getUserID(), true, store_);
    return user_;
}

void VarnelApp::resetCache() {
    resetCustomerCache();
    resetUserCache();
}

void VarnelApp::resetCustomerCache() {
    customer_ = nullptr;
}

void VarnelApp::resetUserCache() {
    user_ = nullptr;
}

// Creates an empty slot on first access, which the caller fills through the reference. Code that
// runs outside a session shares one set of slots for the process. Those of a session are dropped
// by clearFieldConfigs(), after which an old reference must not be used.
Reference<KorFieldConfig>& VarnelApp::getFieldConfigSlot(std::uint32_t handlerId) {
    static std::map<std::uint32_t, Reference<KorFieldConfig>> outsideSessions;
    VarnelApp* const app = getActive();
    return (app ? app->fieldConfigs_ : outsideSessions)[handlerId];
}

void VarnelApp::clearFieldConfigs() {
    fieldConfigs_.clear();
}

DbObj* VarnelApp::getDummyObj(std::uint32_t handlerId) const {
    auto const entry = prototypes_.find(handlerId);
    return entry != prototypes_.end() ? entry->second.get() : nullptr;
}

void VarnelApp::setDummyObj(std::uint32_t handlerId, DbObj* prototype) {
    // A null prototype or a handler id of 0 is ignored, so an existing entry cannot be overwritten
    // with null.
    if (handlerId != 0 && prototype)
        prototypes_[handlerId] = prototype;
}

// One configuration is held at a time; the next call replaces it and forgetLogin() drops it.
void VarnelApp::storeReportConfig(ReportConfig* config) {
    reportConfig_ = config;
}

void VarnelApp::storePopupData(PopupData* data) {
    popupData_ = data;
}

ReportConfig* VarnelApp::getReportConfig() const {
    return reportConfig_;
}

PopupData* VarnelApp::getPopupData() const {
    return popupData_;
}

}  // namespace varnel
