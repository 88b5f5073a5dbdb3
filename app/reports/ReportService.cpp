/*
 * Answers a request with the session's report: it picks the renderer for the configured type and
 * writes into the response body. Users come from the reader in batches. Each user's sessions are
 * dealt out to the user profiles, what is left over forms a last group, and totals follow when
 * there is more than one group. The context only points into the current batch, so each user is
 * set anew before the lines are written.
 */
#include "app/reports/ReportService.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/core/access/AccessController.h"
#include "app/core/session/VarnelApp.h"
#include "app/reports/CSVReportRenderer.h"
#include "app/reports/HTMLReportRenderer.h"
#include "app/reports/ReportReader.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {
namespace {

/// Takes the sessions that began under the user profile out of the list.
SessionList getSessForProfile(UserProfile const& userProfile, SessionList& sessions) {
    // Those that do not fit move to the front, and both parts keep their order. The tail is then
    // copied before it is cut off.
    auto const fitting = std::stable_partition(sessions.begin(), sessions.end(),
                                               [&](auto const& session) { return !session->fitsIn(&userProfile); });
    SessionList group(fitting, sessions.end());
    sessions.erase(fitting, sessions.end());
    return group;
}

bool profileFitsIn(UserProfile const& userProfile, ReportConfig const& config) {
    // Both bounds are inclusive: for a period from 100 to 200, a profile that ended at 100 or
    // started at 200 fits, while one that ended at 99 does not. An end of 0, unlimited or unknown
    // counts as still open.
    std::uint32_t const end = userProfile.getEndTime();
    bool const isOpen = end == 0 || end == kUnlimited || end == kUnknown;
    bool const endedBefore = config.from > 0 && !isOpen && end < *config.from;
    bool const startedAfter = config.until > 0 && userProfile.getActivated() > *config.until;
    return !endedBefore && !startedAfter;
}

void showGroup(ReportRenderer const& renderer, ReportRenderCtx& ctx, SessionList const& sessions) {
    // The totals take the sessions unmerged, so that overlaps between two groups count once as
    // well.
    ctx.getTotals().add(sessions);
    // An empty list goes on as it is, since merging would make a session out of nothing.
    if (ctx.getConfig().sessions || sessions.empty())
        renderer.renderProfile(ctx, sessions);
    else
        renderer.renderProfile(ctx, {mergeSessions(sessions)});
}

void showUser(ReportRenderer const& renderer, ReportRenderCtx& ctx, ReportReader const& reader, UserHistory& history) {
    ctx.setUser(*history.user);
    int groups = 0;
    for (auto const& userProfile : history.userProfiles) {
        // Taken out before the period is tested, so the sessions of a skipped profile do not turn
        // up in the group without one.
        SessionList const sessions = getSessForProfile(*userProfile, history.sessions);
        if (!profileFitsIn(*userProfile, ctx.getConfig()))
            continue;
        Profile const* const profile = reader.getProfile(*userProfile);
        ctx.setProfile(userProfile, profile);
        ctx.getTotals().add(*userProfile, profile);
        showGroup(renderer, ctx, sessions);
        ++groups;
    }
    if (!history.sessions.empty()) {
        ctx.setProfile(nullptr, nullptr);
        showGroup(renderer, ctx, history.sessions);
        ++groups;
    }
    if (ctx.getConfig().userTotal && groups > 1)
        renderer.renderTotals(ctx);
}

void showReport(ReportRenderer const& renderer, ReportRenderCtx& ctx) {
    renderer.renderHeader(ctx);
    renderer.renderTitle(ctx);
    if (std::string const period = ctx.getPeriodText(); !period.empty())
        renderer.renderPeriod(ctx, period);
    renderer.renderTableHeader(ctx);

    ReportReader reader(ctx.getConfig());
    for (auto users = reader.next(); !users.empty(); users = reader.next()) {
        for (UserHistory& history : users)
            showUser(renderer, ctx, reader, history);
    }

    renderer.renderTableFooter(ctx);
    // An empty batch ends the loop after the last user and after a failure alike; the error text
    // tells which it was.
    if (!reader.getError().empty())
        renderer.renderFailure(ctx, I18N::getText(Text::OperationFailed) + ": " + reader.getError());
    renderer.renderFooter(ctx);
}

}  // namespace

ReportService::ReportService() {
    addRenderer(makeRef<HTMLReportRenderer>());
    addRenderer(makeRef<CSVReportRenderer>());
}

ReportRenderer* ReportService::getRenderer(ReportType type) const {
    auto const entry = renderers_.find(type);
    return entry == renderers_.end() ? nullptr : entry->second.get();
}

void ReportService::service(Connection& connection) {
    Response& response = connection.getResponse();
    if (!AccessController::allows(operation::view, page::reports)) {
        response.setError(httpStatus::forbidden, I18N::getText(Text::NoPermission));
        return;
    }
    ReportConfig const* const config = VarnelApp::getActive()->getReportConfig();
    // Without an ordered report, or a renderer for its type, the response is left as it stands.
    ReportRenderer const* const renderer = config ? getRenderer(config->type) : nullptr;
    if (!renderer)
        return;

    response.setContentType(renderer->getContentType());
    if (config->toFile)
        response.setAttachment(fmt::format("report.{}", renderer->getFileExt()));
    ReportRenderCtx ctx(response.body, *config);
    showReport(*renderer, ctx);
}

}  // namespace varnel
