#include "platform/toolkit/session/Application.h"

#include <utility>

#include "platform/toolkit/session/SessionState.h"

namespace varnel {
namespace {

Application* activeApplication = nullptr;

}  // namespace

Application::Scope::Scope(Application* application) : outer_(std::exchange(activeApplication, application)) {}

Application::Scope::~Scope() {
    activeApplication = outer_;
}

Application::Application() : sessionState_(std::make_unique<SessionState>()) {}

Application::~Application() = default;

Application* Application::getActive() {
    return activeApplication;
}

std::string const& Application::getBasePath() const {
    return sessionState_->basePath;
}

std::string const& Application::getSubPath() const {
    return sessionState_->subPath;
}

Window& Application::getDefaultWindow() const {
    return *sessionState_->window;
}

std::chrono::seconds Application::getLoginWait(std::string_view account) const {
    LoginGate* const gate = sessionState_->loginGate;
    return gate ? gate->loginWait(account) : std::chrono::seconds::zero();
}

void Application::noteFailedLogin(std::string_view account) {
    if (LoginGate* const gate = sessionState_->loginGate)
        gate->loginFailed(account);
}

bool Application::logIn(std::string_view account) {
    LoginGate* const gate = sessionState_->loginGate;
    if (gate && !gate->admit(account))
        return false;
    sessionState_->loggedIn = true;
    sessionState_->needsNewCookie = true;
    return true;
}

void Application::logOut() {
    sessionState_->loggedIn = false;
    sessionState_->needsNewCookie = true;
}

void Application::setStyleSheet(std::string css) {
    sessionState_->styleSheet = PageResource(std::move(css));
}

void Application::setFocusedComponent(Component* component) {
    sessionState_->outbox.focus = component;
}

void Application::enqueueCommand(Command command) {
    sessionState_->outbox.commands.push_back(std::move(command));
}

void Application::enqueueTask(Runnable* task) {
    sessionState_->tasks.add(task);
}

void Application::clearTasks() {
    sessionState_->tasks.clear();
}

void Application::showResult(bool isError, std::string text) {
    auto& result = sessionState_->outbox.result;
    if (isError || !result || !result->isError)
        result = SessionOutbox::Result{isError, std::move(text)};
}

}  // namespace varnel
