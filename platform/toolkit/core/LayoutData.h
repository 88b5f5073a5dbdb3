#pragma once

#include <string>
#include <variant>

namespace varnel {

// What a component tells the container it stands in. Spacing is the style sheet's business.

struct TabPaneLayoutData {
    std::string title;
};

struct GridLayoutData {
    int columnSpan = 1;
};

using LayoutData = std::variant<std::monostate, TabPaneLayoutData, GridLayoutData>;

}  // namespace varnel
