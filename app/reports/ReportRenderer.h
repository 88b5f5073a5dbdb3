#pragma once

#include "app/reports/ReportRenderCtx.h"

namespace varnel {

/// One format of a report. The report service takes the steps in the order in which they stand here.
class ReportRenderer : public QelObject {
public:
    std::string_view getClass() const override { return "ReportRenderer"; }

    virtual ReportType getType() const = 0;
    virtual std::string_view getFileExt() const = 0;
    virtual std::string_view getContentType() const = 0;

    virtual void renderHeader(ReportRenderCtx&) const {}
    virtual void renderTitle(ReportRenderCtx& ctx) const = 0;
    virtual void renderPeriod(ReportRenderCtx& ctx, std::string const& text) const = 0;
    virtual void renderTableHeader(ReportRenderCtx& ctx) const = 0;
    /// The context's user profile with its sessions, of which there may be none.
    virtual void renderProfile(ReportRenderCtx& ctx, SessionList const& sessions) const = 0;
    virtual void renderTotals(ReportRenderCtx& ctx) const = 0;
    virtual void renderTableFooter(ReportRenderCtx&) const {}
    /// Says why the report ends before its last user.
    virtual void renderFailure(ReportRenderCtx& ctx, std::string const& text) const = 0;
    virtual void renderFooter(ReportRenderCtx&) const {}
};

}  // namespace varnel
