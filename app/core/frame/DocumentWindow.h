#pragma once

#include <string>

#include "platform/toolkit/widgets/PopupLink.h"

namespace varnel {

// A service's document opens in a browser window of its own.

/// A window that already has that name is used again.
void openDocumentWindow(std::string url, std::string windowName);

/// The way to the same document in a browser that blocks pop-ups.
Reference<PopupLink> createDocumentLink(std::string url);

}  // namespace varnel
