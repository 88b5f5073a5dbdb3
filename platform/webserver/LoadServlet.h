#pragma once

#include <string>

#include "platform/servlet/Servlet.h"

namespace varnel::web {

/// Loads a plug-in for good and asks it for its servlet. On failure returns null, and `error` says why in one line.
Servlet* loadServlet(std::string const& path, std::string& error);

}  // namespace varnel::web
