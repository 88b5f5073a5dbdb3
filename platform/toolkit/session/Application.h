#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Reference.h"
#include "platform/toolkit/layout/Window.h"
#include "platform/toolkit/session/Commands.h"
#include "platform/toolkit/session/Runnable.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {

struct SessionState;

/// One browser session. It belongs to the base path that it began on.
class Application : public QelObject {
public:
    /// Makes an application the active one for a while, as when a listener of one session is called during another's
    /// request. Null means none. What it then shows or queues reaches its own browser at the next poll.
    class Scope {
    public:
        explicit Scope(Application* application);
        ~Scope();
        Scope(Scope const&) = delete;

    private:
        Application* outer_;
    };

    Application();
    ~Application() override;

    /// Null outside a session.
    static Application* getActive();

    /// Called once, with the application active, to build the window.
    virtual Reference<Window> init() = 0;
    virtual std::string getToolkitText(ToolkitText text) const { return std::string(englishText(text)); }

    /// "varnel" or "user".
    std::string const& getBasePath() const;
    /// What followed the base path when the browser last loaded the page.
    std::string const& getSubPath() const;

    /// Both exist once `init` has returned.
    Window& getDefaultWindow() const;
    ContentPane& getContentPane() const { return getDefaultWindow().getContent(); }

    /// How long the browser must wait before it may try to log in to the account, after failures from its address.
    /// While it is not zero, an attempt is refused without checking its password.
    std::chrono::seconds getLoginWait(std::string_view account) const;
    /// Counts a refused login against the browser's address, and against the account from that address.
    void noteFailedLogin(std::string_view account);
    /// Call at a granted login: the session becomes the account's and its cookie is replaced. Where the account or the
    /// browser's address already has as many sessions as it may, its own oldest ends. False, and the session stays
    /// logged out, when every session that may be logged in is taken by others.
    [[nodiscard]] bool logIn(std::string_view account);
    /// Call at logout: the cookie is replaced. Sessions that are not logged in are bounded in number, and a load of
    /// another sub-path starts such a session anew.
    void logOut();

    /// CSS that follows the toolkit's own.
    void setStyleSheet(std::string css);
    void setFocusedComponent(Component* component);
    void enqueueCommand(Command command);

    /// A task that is already queued is not queued twice.
    void enqueueTask(Runnable* task);
    void clearTasks();

    /// Puts a text on the result line, which shows above any window pane. An error outlasts a later success of the same
    /// request.
    void showResult(bool isError, std::string text);

private:
    friend class BrowserSession;

    std::unique_ptr<SessionState> sessionState_;
};

}  // namespace varnel
