#pragma once

#include <vector>

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

/// The time, money and traffic of the session's subscriber.
class UserSummary : public Row {
public:
    UserSummary();

    std::string_view getClass() const override { return "UserSummary"; }

    /// Reads the values anew. If that fails they stay as they are, which is "unknown" at first.
    void setSummary();

private:
    void addField(Grid& grid, std::string const& caption);

    std::vector<SimpleLabel*> values_;
};

}  // namespace varnel
