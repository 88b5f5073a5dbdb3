#pragma once

#include <string>
#include <string_view>

#include "platform/servlet/Http.h"
#include "platform/toolkit/session/SessionState.h"

namespace varnel {

inline constexpr std::string_view kResourceParameter = "resource";

PageResource const& browserScript();
PageResource const& baseStyleSheet();

/// Under the base path being served; empty for a resource without text.
std::string resourceUrl(PageResource const& resource);

/// Answers with the resource that the request names: one of the toolkit's, or the session's own style sheet.
void serveResource(Request const& request, Response& response, PageResource const* sessionStyleSheet);

}  // namespace varnel
