#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/core/Fingerprint.h"
#include "platform/toolkit/layout/Window.h"
#include "platform/toolkit/session/Commands.h"
#include "platform/toolkit/session/LoginGate.h"
#include "platform/toolkit/session/TaskQueue.h"

namespace varnel {

/// A script or style sheet. Its URL holds its fingerprint, so a browser may keep it for good.
struct PageResource {
    explicit PageResource(std::string content = {}) : text(std::move(content)), name(fingerprint(text)) {}

    std::string text;
    std::string name;
};

/// What the browser is told once, with the next answer.
struct SessionOutbox {
    struct Result {
        bool isError;
        std::string text;
    };

    std::optional<Result> result;
    std::vector<Command> commands;
    WeakReference<Component> focus;
};

/// The toolkit's side of an `Application`: the application writes it, and its `BrowserSession` acts on it.
struct SessionState {
    std::string basePath;
    std::string subPath;
    bool loggedIn = false;
    bool needsNewCookie = true;
    /// Null while the application has no session.
    LoginGate* loginGate = nullptr;
    Reference<Window> window;
    PageResource styleSheet;
    TaskQueue tasks;
    SessionOutbox outbox;
};

}  // namespace varnel
