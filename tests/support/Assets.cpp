/*
 * Passes VARNEL_ASSET_DIR and the caller's package directory to setFileRoots together.
 */
#include "tests/support/Assets.h"

#include "platform/base/Files.h"

namespace varnel::test {

void useAssets(std::string_view packageDir) {
    setFileRoots(VARNEL_ASSET_DIR, packageDir);
}

}  // namespace varnel::test
