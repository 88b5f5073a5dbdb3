#pragma once

#include "platform/toolkit/core/Component.h"

namespace varnel::test {

/// Tabs with every kind of input, an upload and the browser's commands.
Reference<Component> makeFormPage();

/// A paged table of 250 people, with a menu, a search box and a window for each row.
Reference<Component> makePeoplePage();

}  // namespace varnel::test
