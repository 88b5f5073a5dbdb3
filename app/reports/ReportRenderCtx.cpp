/*
 * Turns a report's records into cell texts, working from the user and the profile that were set
 * last. `setUser` has to come before `getProfileCells`, which reads the user without a null test.
 * Price, start and end pass through one helper for a profile's line and for the totals, which
 * keeps their columns alike.
 */
#include "app/reports/ReportRenderCtx.h"

#include "app/core/util/TimeTexts.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/Profile.h"
#include "app/texts/I18N.h"
#include "platform/base/Dates.h"
#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

std::string formatMoney(std::uint64_t amount) {
    return amount == 0 ? std::string() : u2money(amount);
}

std::string formatDuration(std::uint64_t seconds) {
    return seconds == 0 ? std::string() : duration2str(seconds);
}

std::string formatBytes(std::uint64_t bytes) {
    return bytes == 0 ? std::string() : bytes2str(bytes);
}

}  // namespace

ReportRenderCtx::ReportRenderCtx(std::string& out, ReportConfig const& config)
    : out_(out), config_(config), timeZone_(getSessionTimeZone()) {}

void ReportRenderCtx::setUser(User const& user) {
    user_ = &user;
    totals_ = {};
}

void ReportRenderCtx::setProfile(UserProfile const* userProfile, Profile const* profile) {
    userProfile_ = userProfile;
    profile_ = profile;
}

std::string ReportRenderCtx::getPeriodText() const {
    std::string text;
    // An unset bound compares as less than any number, so it is read only when it holds a value. A
    // bound of 0 counts as none, too.
    if (config_.from > 0)
        text = I18N::getHeading(Text::From) + ' ' + formatTimestamp(*config_.from, false);
    if (config_.until > 0) {
        // The heading form opens the text; behind a start, the plain form follows after a space.
        std::string const until = text.empty() ? I18N::getHeading(Text::Until) : I18N::getText(Text::Until);
        appendJoined(text, " ", until + ' ' + formatTimestamp(*config_.until, false));
    }
    return text;
}

ReportRenderCtx::Cells ReportRenderCtx::getProfileCells() const {
    Cells cells{user_->getUsername(), profile_ ? profile_->getNameForUser() : std::string()};
    // Records that are absent count as zeros, which become empty cells, so the row keeps its
    // number of columns.
    addProfileValues(cells, profile_ ? profile_->getPrice() : 0, userProfile_ ? userProfile_->getActivated() : 0,
                     userProfile_ ? userProfile_->getEndTime() : 0);
    return cells;
}

ReportRenderCtx::Cells ReportRenderCtx::getSessionCells(Session const& session) const {
    Cells cells{formatTimestamp(session.getFromTime(), true), formatTimestamp(session.getTillTime(), true),
                formatDuration(session.getUptime())};
    if (config_.traffic) {
        cells.push_back(formatBytes(session.getDownload()));
        cells.push_back(formatBytes(session.getUpload()));
    }
    return cells;
}

ReportRenderCtx::Cells ReportRenderCtx::getTotalCells() const {
    Cells cells;
    addProfileValues(cells, totals_.getPrice(), totals_.getProfileStart(), totals_.getProfileEnd());
    // The merged session is gone before the loop's body runs, but the cells are a list of their
    // own, which the loop keeps alive and may move from.
    for (std::string& cell : getSessionCells(*totals_.getSession()))
        cells.push_back(std::move(cell));
    return cells;
}

void ReportRenderCtx::addProfileValues(Cells& cells, std::uint64_t price, std::uint32_t start,
                                       std::uint32_t end) const {
    if (config_.price)
        cells.push_back(formatMoney(price));
    cells.push_back(formatTimestamp(start, true));
    cells.push_back(formatTimestamp(end, true));
}

std::string ReportRenderCtx::formatTimestamp(std::int64_t time, bool withTime) const {
    // Zero and the two special values must be caught before `date2str`, which would take them for
    // dates.
    switch (time) {
    case 0: return {};
    case kUnlimited: return I18N::getText(Text::Unlimited);
    case kUnknown: return I18N::getText(Text::Unknown);
    default: return date2str(time, kDateFormat, timeZone_, withTime, true);
    }
}

}  // namespace varnel
