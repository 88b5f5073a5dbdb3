#pragma once

#include <string_view>

namespace varnel::test {

/// Maps the servlet's device paths to the assets of the source tree, and its package directory to `packageDir`.
void useAssets(std::string_view packageDir = {});

}  // namespace varnel::test
