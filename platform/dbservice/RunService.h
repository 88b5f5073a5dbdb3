#pragma once

#include <functional>
#include <string>

#include "platform/dbservice/ServiceOptions.h"

namespace varnel::db {

/// Runs the database service until SIGTERM or SIGINT, calling `onReady` once its sockets are open. Returns the empty
/// text after a clean stop, or one line that says why it could not start.
std::string runService(ServiceOptions const& options, std::function<void()> const& onReady);

}  // namespace varnel::db
