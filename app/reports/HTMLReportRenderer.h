/*
 * Declares the renderer for reports that are read in a browser. It has no fields and its methods
 * are const: the configuration, the cells and the output all come with the context, so one object
 * can render several reports in turn.
 */
#pragma once

#include "app/reports/ReportRenderer.h"

namespace varnel {

/// An XHTML page with one table, in which a profile's cells span the lines of its sessions.
class HTMLReportRenderer : public ReportRenderer {
public:
    std::string_view getClass() const override { return "HTMLReportRenderer"; }

    ReportType getType() const override { return ReportType::Html; }
    std::string_view getFileExt() const override { return "html"; }
    std::string_view getContentType() const override;

    void renderHeader(ReportRenderCtx& ctx) const override;
    void renderTitle(ReportRenderCtx& ctx) const override;
    void renderPeriod(ReportRenderCtx& ctx, std::string const& text) const override;
    void renderTableHeader(ReportRenderCtx& ctx) const override;
    // Without sessions the profile still gets one line, with dashes in the session columns.
    void renderProfile(ReportRenderCtx& ctx, SessionList const& sessions) const override;
    void renderTotals(ReportRenderCtx& ctx) const override;
    void renderTableFooter(ReportRenderCtx& ctx) const override;
    void renderFailure(ReportRenderCtx& ctx, std::string const& text) const override;
    void renderFooter(ReportRenderCtx& ctx) const override;
};

}  // namespace varnel
