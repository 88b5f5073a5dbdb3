#pragma once

#include "platform/servlet/Http.h"

namespace varnel::web {

/// Answers a request for a file below /vn/ or /vnfiles/; any other is "not found". A browser may keep a file but asks
/// each time whether it has changed, so an upgrade or an edit shows at once.
void serveStaticFile(Request const& request, Response& response);

}  // namespace varnel::web
