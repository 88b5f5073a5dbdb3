/*
 * Takes a session from the login form to its pages and answers which actions it may carry out. A
 * login goes through the throttle, then to the service, and its reply reaches finishLogin either
 * at once or through a polling task. The permission word gained there is compared with the action
 * table that permit fills, and this decides which pages are listed and shown. Derived controllers
 * supply the login request, the reading of its reply and the main page.
 */
#include "app/core/access/AccessController.h"

#include <memory>
#include <optional>

#include "app/admin/pages/PageModel.h"
#include "app/core/frame/LoginForm.h"
#include "app/core/frame/MainPage.h"
#include "app/core/frame/MenuCounter.h"
#include "app/core/session/SessionLanguage.h"
#include "app/core/session/VarnelApp.h"
#include "app/core/store/VarnelStore.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"
#include "platform/toolkit/session/Runnable.h"

namespace varnel {
namespace {

/// Checking a password takes the service longer than other requests do.
constexpr std::uint32_t kLoginTimeoutMs = 6000;
/// How often the browser asks whether a login has been checked.
constexpr std::uint32_t kLoginPollMs = 50;

template <typename T>
T* lookUp(std::map<std::uint32_t, Reference<T>> const& objects, std::uint32_t id) {
    auto const entry = objects.find(id);
    return entry != objects.end() ? entry->second.get() : nullptr;
}

}  // namespace

// Only the login form is carried over. The action table begins empty, so isActionAllowed as
// defined here refuses everything until permit has been called.
AccessController::AccessController(ContentPane* pane, AccessController const* previous)
    : pane_(pane), loginForm_(previous ? previous->loginForm_ : nullptr) {}

AccessController::~AccessController() = default;

AccessController* AccessController::getActive() {
    VarnelApp const* const app = VarnelApp::getActive();
    return app ? app->getController() : nullptr;
}

bool AccessController::allows(std::uint32_t operation, std::uint32_t type) {
    AccessController const* const controller = getActive();
    return controller && controller->isActionAllowed(actionCode(operation, type));
}

std::uint32_t AccessController::customerPermToGlobalPerm(std::uint32_t bits) {
    // Tested from the strongest right down, so the first match wins: write together with full
    // gives full. Reading needs both bits; login or read alone gives none.
    if (bits & permission::owner)
        return rights::owner;
    if (bits & permission::full)
        return rights::full;
    if (bits & permission::write)
        return rights::write;
    if ((bits & permission::login) && (bits & permission::read))
        return rights::read;
    return rights::none;
}

bool AccessController::isActionAllowed(std::uint32_t action) const {
    auto const entry = requiredRights_.find(action);
    // All required bits must be held, not just one of them. An action entered with no required
    // bits is open even to a session without rights.
    return entry != requiredRights_.end() && (entry->second & permissions_) == entry->second;
}

void AccessController::permit(std::uint32_t operations, std::uint32_t type, std::uint32_t requiredRights) {
    // Visits one bit at a time by doubling, so view must be the lowest operation and removeAll the
    // highest; bits outside that range are ignored. Entering an action again replaces its required
    // rights.
    for (std::uint32_t bit = operation::view; bit <= operation::removeAll; bit <<= 1) {
        if (operations & bit)
            requiredRights_[actionCode(bit, type)] = requiredRights;
    }
}

void AccessController::addModel(PageModel* model) {
    if (model)
        models_[model->getID()] = model;
}

void AccessController::addCounter(MenuCounter* counter) {
    if (counter)
        counters_[counter->getID()] = counter;
}

PageModel* AccessController::getModel(std::uint32_t id) const {
    return lookUp(models_, id);
}

MenuCounter* AccessController::getCounter(std::uint32_t id) const {
    return lookUp(counters_, id);
}

AccessController::PageMap AccessController::getAvailableModels() const {
    // Works on a copy, so the pages left out stay registered. A page's id serves as the type in
    // its action code, so the view right entered for that type governs the page.
    PageMap available = models_;
    std::erase_if(available,
                  [&](auto const& entry) { return !isActionAllowed(actionCode(operation::view, entry.first)); });
    return available;
}

std::uint32_t AccessController::getStartPage() const {
    // A chosen page that may not be viewed gives way to the default one. The default is not
    // checked here; showModel does that.
    bool const isChosen = startPage_ != kNoId && isActionAllowed(actionCode(operation::view, startPage_));
    return isChosen ? startPage_ : getDefaultModelIndex();
}

MainPage* AccessController::getMainPage() const {
    return mainPage_;
}

void AccessController::showLoginForm() {
    tdout("AccessController::showLoginForm()");
    pane_->removeAll();
    // With no main page, showModel does nothing, so no page can be drawn while the form is up.
    mainPage_ = nullptr;
    loginForm_ = makeRef<LoginForm>();
    pane_->add(loginForm_);
    VarnelApp::getActive()->showTitle({});
    tdout("EOF AccessController::showLoginForm()");
}

oz::message AccessController::loginMessage(std::uint32_t command, oz::message credentials) {
    credentials.insert(key::destination, {kDatabaseService, handler::customers}).insert(key::command, command);
    return credentials;
}

/// Takes the service's answer to a login at the first poll after it has come.
class AccessController::LoginWait : public Runnable {
public:
    using Reply = std::shared_ptr<std::optional<oz::message>>;

    LoginWait(AccessController* controller, std::string login, Reply reply)
        : controller_(controller), login_(std::move(login)), reply_(std::move(reply)) {}

    std::uint32_t getCallbackInterval() const override { return kLoginPollMs; }
    void run() override {
        // An empty slot means that the service has not answered yet; the next poll looks again.
        if (!*reply_)
            return;
        // Ends the polling before the reply is handled, since handling it can restart the
        // application.
        finish();
        if (AccessController* const controller = controller_.get())
            controller->finishLogin(login_, **reply_);
    }

private:
    // Weak, so a waiting login does not keep its controller alive. If the controller has gone by
    // the time the answer comes, the answer is dropped.
    WeakReference<AccessController> controller_;
    std::string login_;
    Reply reply_;
};

void AccessController::processLogin(std::string const& login, std::string const& password) {
    VarnelApp* const app = VarnelApp::getActive();
    // A throttled attempt never reaches the service, so a guesser makes it hash no password.
    if (app->getLoginWait(login) > std::chrono::seconds::zero()) {
        tdout("{}::processLogin({}) throttled", getClass(), login);
        permissions_ = rights::none;
        if (loginForm_)
            loginForm_->showError(toolkitText(ToolkitText::LoginThrottled));
        return;
    }

    if (isLoginPending_)
        return;

    // The callback and the waiting task share this slot, so it lasts until both have let go of it,
    // whichever ends first.
    auto const reply = std::make_shared<std::optional<oz::message>>();
    VarnelStore::exchangeLater(loginRequest(login, password), kLoginTimeoutMs,
                               [reply](oz::message const& answer) { *reply = answer; });
    // The answer can already be there when exchangeLater returns; then no task is needed and the
    // pending mark is never set.
    if (*reply)
        return finishLogin(login, **reply);
    isLoginPending_ = true;
    app->enqueueTask(makeRef<LoginWait>(this, login, reply));
}

void AccessController::finishLogin(std::string const& login, oz::message const& reply) {
    VarnelApp* const app = VarnelApp::getActive();
    // Cleared before anything else, so that each way out of this method lets the user try again.
    isLoginPending_ = false;
    std::string error;
    tdout("{}::processLogin({})", getClass(), login);
    permissions_ = acceptLogin(login, reply, error);
    tdout("permissions = {}", permissions_);
    if (permissions_ == rights::none) {
        app->noteFailedLogin(login);
        if (loginForm_)
            loginForm_->showError(error);
        return;
    }
    if (!app->logIn(login)) {
        // The reply had already granted rights, so they are withdrawn when the session cannot be
        // entered. After the restart the active controller is looked up anew, because the message
        // belongs on the form that is now showing, and no member of this object is used any more.
        permissions_ = rights::none;
        app->restart();
        if (AccessController const* const fresh = getActive(); fresh && fresh->loginForm_)
            fresh->loginForm_->showError(toolkitText(ToolkitText::LoginsFull));
        return;
    }

    app->resetCache();
    // The language has to be set before the main page is built, as the page takes its texts from
    // it.
    I18N::getActive()->setLanguage(loadSessionLanguage());
    showMainPage(false);
}

void AccessController::showMainPage(bool force) {
    tdout("AccessController::showMainPage()");
    tdout("language = {}", I18N::getActive()->getLoadedLanguage());
    // The pages' tables were built on the old configurations, which would no longer hear of a change of columns.
    VarnelApp::getActive()->clearFieldConfigs();
    for (auto const& [id, model] : models_)
        model->cleanup();

    pane_->removeAll();
    // From here on there is no form to show an error on, which is why the login steps test for
    // null.
    loginForm_ = nullptr;
    // Has to exist before showDefaultModel, which would otherwise return without showing a page.
    mainPage_ = createMainPage(force);
    getPellam().reg(mainPage_, mainPage_->getClass());
    pane_->add(mainPage_->getRoot());
    showDefaultModel();
}

void AccessController::showModel(std::uint32_t id) {
    PageModel* const model = getModel(id);
    if (!mainPage_ || !model || !isActionAllowed(actionCode(operation::view, id)))
        return;
    // Recorded only after the checks, so a refused request leaves both the page and its id as they
    // were.
    shownPage_ = id;
    mainPage_->setContent(model->render());
    VarnelApp::getActive()->showTitle(model->getName());
}

}  // namespace varnel
