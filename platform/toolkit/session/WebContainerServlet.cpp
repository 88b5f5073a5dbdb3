#include "platform/toolkit/session/WebContainerServlet.h"

#include <utility>

#include "platform/base/Encoding.h"
#include "platform/base/Trace.h"
#include "platform/toolkit/container/BrowserSessions.h"
#include "platform/toolkit/container/Resources.h"
#include "platform/toolkit/services/Service.h"

namespace varnel {
namespace {

/// A service's document may be styled and show pictures, but it runs no script.
constexpr std::string_view kServicePolicy =
    "default-src 'none'; style-src 'self' 'unsafe-inline'; img-src * data:; font-src 'self' data:; base-uri 'none'; "
    "frame-ancestors 'none'";

Context* activeContext = nullptr;

void addHeaderUnlessSet(Response& response, std::string_view name, std::string_view value) {
    if (response.headers.get(name).empty())
        response.headers.addHeader(name, value);
}

std::string pageUrl(Request const& request) {
    std::string url = '/' + request.basePath;
    for (std::string_view const step : split(request.subPath, '/'))
        appendJoined(url, "/", urlEncode(step));
    return url;
}

}  // namespace

WebContainerServlet::ContextScope::ContextScope(Context& context) : outer_(std::exchange(activeContext, &context)) {}

WebContainerServlet::ContextScope::~ContextScope() {
    activeContext = outer_;
}

WebContainerServlet::WebContainerServlet() : sessions_(std::make_unique<BrowserSessions>()) {}

WebContainerServlet::~WebContainerServlet() = default;

Context* WebContainerServlet::getContext() {
    return activeContext;
}

std::string WebContainerServlet::getPath() {
    Connection const* const connection = Connection::getActive();
    return connection ? '/' + connection->getRequest().basePath : std::string();
}

void WebContainerServlet::setDebug(bool debug) {
    debug_ = debug;
}

void WebContainerServlet::setSessionLimits(SessionLimits const& limits) {
    sessions_->setLimits(limits);
}

ExtraApp* WebContainerServlet::findApplication(Request const& request) const {
    BrowserSession const* const session = sessions_->find(request, clock_());
    return session ? &session->getApplication() : nullptr;
}

void WebContainerServlet::doGet(Context& context, Request const& request, Response& response) {
    dispatch(context, request, response);
}

void WebContainerServlet::doPost(Context& context, Request const& request, Response& response) {
    dispatch(context, request, response);
}

void WebContainerServlet::dispatch(Context& context, Request const& request, Response& response) {
    ContextScope const contextScope(context);
    Application::Scope const noApplication(nullptr);
    BrowserSession* const session = sessions_->find(request, clock_());

    if (request.parameters.contains(Service::kIdParameter))
        callService(session, request, response);
    else if (request.parameters.contains(kResourceParameter))
        serveResource(request, response, session ? &session->getStyleSheet() : nullptr);
    else if (request.method != "POST")
        loadPage(session, request, response);
    else if (!request.parameters.contains(BrowserSession::kExchangeParameter))
        response.redirectTo(pageUrl(request));
    else if (session)
        session->exchange(request, response, clock_());
    else
        response.setError(httpStatus::gone, englishText(ToolkitText::SessionEnded));
    sessions_->endDisplaced();

    addHeaderUnlessSet(response, "Cache-Control", "no-store");
    addHeaderUnlessSet(response, "X-Content-Type-Options", "nosniff");
    if (debug_)
        tdout("WebContainerServlet: {} {} -> {}, {} bytes", request.method, pageUrl(request), response.status,
              response.body.size());
}

void WebContainerServlet::loadPage(BrowserSession* session, Request const& request, Response& response) {
    if (session && !session->isLoggedIn() && session->getApplication().getSubPath() != request.subPath) {
        sessions_->end(*session);
        session = nullptr;
    }
    if (!session)
        session = &sessions_->begin(newApplication(), request);
    session->loadPage(request, response, clock_());
}

void WebContainerServlet::callService(BrowserSession* session, Request const& request, Response& response) {
    std::string_view const id = request.getParameter(Service::kIdParameter);
    Service* const service = ServiceRegistry::getInstance().getService(id);
    if (!service) {
        response.setError(httpStatus::notFound, "There is no such service.");
    } else if (isServiceExternal(id)) {
        Connection connection(request, response, nullptr);
        service->service(connection);
    } else if (session) {
        session->callService(*service, request, response, clock_());
    } else {
        response.setError(httpStatus::forbidden, englishText(ToolkitText::SessionEnded));
    }
    addHeaderUnlessSet(response, "Content-Security-Policy", kServicePolicy);
}

std::unique_ptr<BodySink> WebContainerServlet::openBodySink(Context& context, Request const& request) {
    ContextScope const contextScope(context);
    Service* const service = ServiceRegistry::getInstance().getService(request.getParameter(Service::kIdParameter));
    Application* const application = service ? findApplication(request) : nullptr;
    return application ? service->openBodySink(request, *application) : nullptr;
}

void WebContainerServlet::onTick(Context& context) {
    ContextScope const contextScope(context);
    sessions_->endIdle(clock_());
}

void WebContainerServlet::onShutdown(Context& context) {
    ContextScope const contextScope(context);
    sessions_->endAll();
}

}  // namespace varnel
