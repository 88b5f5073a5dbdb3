#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/QelObject.h"
#include "platform/message/Protocol.h"

namespace varnel {

enum class ReportType : std::uint32_t { Html = 1, Csv = 2 };

/// An order for a report, on its way from the report page to the report service.
struct ReportConfig : QelObject {
    std::string_view getClass() const override { return "ReportConfig"; }

    std::string title;
    ReportType type = ReportType::Html;
    bool toFile = false;
    bool price = false;
    bool traffic = false;
    bool sessions = false;        ///< A line for each session, rather than one for each profile.
    bool userTotal = false;       ///< A total for each user who has several lines.
    std::uint32_t owner = kNoId;  ///< Whose users it covers; `kNoId` for anyone's.
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> until;
};

}  // namespace varnel
