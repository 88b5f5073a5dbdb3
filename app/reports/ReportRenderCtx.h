#pragma once

#include <string>
#include <vector>

#include "app/reports/ReportConfig.h"
#include "app/reports/UserTotals.h"

namespace varnel {

class User;

/// One run of a report: where it goes, whose lines are being written, and their values as texts. It keeps none of the
/// records that it is given alive.
class ReportRenderCtx {
public:
    /// One text for each of the columns that the configuration asks for, not yet escaped. Zero is the empty text.
    using Cells = std::vector<std::string>;

    ReportRenderCtx(std::string& out, ReportConfig const& config);

    std::string& getOutput() const { return out_; }
    ReportConfig const& getConfig() const { return config_; }
    UserTotals& getTotals() { return totals_; }

    /// Also starts new totals.
    void setUser(User const& user);
    /// Both are null for the sessions that belong to no profile; the profile alone when it cannot be read.
    void setProfile(UserProfile const* userProfile, Profile const* profile);

    /// Empty for a report without a period.
    std::string getPeriodText() const;
    /// User, profile, price, start and end.
    Cells getProfileCells() const;
    /// Start, end, uptime, download and upload.
    Cells getSessionCells(Session const& session) const;
    /// Those of a profile and a session, from the price on.
    Cells getTotalCells() const;

private:
    void addProfileValues(Cells& cells, std::uint64_t price, std::uint32_t start, std::uint32_t end) const;
    std::string formatTimestamp(std::int64_t time, bool withTime) const;

    std::string& out_;
    ReportConfig const& config_;
    std::int32_t timeZone_;
    User const* user_ = nullptr;
    UserProfile const* userProfile_ = nullptr;
    Profile const* profile_ = nullptr;
    UserTotals totals_;
};

}  // namespace varnel
