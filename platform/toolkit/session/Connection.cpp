#include "platform/toolkit/session/Connection.h"

#include <utility>

#include "platform/base/Trace.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {
namespace {

Connection* activeConnection = nullptr;

}  // namespace

Connection::Connection(Request const& request, Response& response, Application* application)
    : request_(request),
      response_(response),
      application_(application),
      outer_(std::exchange(activeConnection, this)) {}

Connection::~Connection() {
    activeConnection = outer_;
}

Connection* Connection::getActive() {
    return activeConnection;
}

void Connection::showResult(bool isError, std::string text) {
    tdout("Connection::showResult({}, {})", isError, text);
    if (Application* application = Application::getActive())
        application->showResult(isError, std::move(text));
}

}  // namespace varnel
