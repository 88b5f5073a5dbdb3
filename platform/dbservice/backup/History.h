#pragma once

#include <cstdint>
#include <string>

#include "platform/dbservice/Status.h"

namespace varnel::db {

/// When each kind of maintenance last succeeded; 0 is never. It has a file of its own, so that a load leaves it alone.
struct History {
    std::uint32_t rebuild = 0;
    std::uint32_t backup = 0;
    std::uint32_t restore = 0;

    static History read(std::string const& dataDir);
    Status write(std::string const& dataDir) const;
};

}  // namespace varnel::db
