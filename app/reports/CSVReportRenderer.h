#pragma once

#include "app/reports/ReportRenderer.h"

namespace varnel {

/// Lines for a spreadsheet, each field followed by ';'. Every session's line repeats its profile's fields, and a
/// profile without sessions has none.
class CSVReportRenderer : public ReportRenderer {
public:
    std::string_view getClass() const override { return "CSVReportRenderer"; }

    ReportType getType() const override { return ReportType::Csv; }
    std::string_view getFileExt() const override { return "csv"; }
    std::string_view getContentType() const override;

    void renderTitle(ReportRenderCtx& ctx) const override;
    void renderPeriod(ReportRenderCtx& ctx, std::string const& text) const override;
    void renderTableHeader(ReportRenderCtx& ctx) const override;
    void renderProfile(ReportRenderCtx& ctx, SessionList const& sessions) const override;
    void renderTotals(ReportRenderCtx& ctx) const override;
    void renderFailure(ReportRenderCtx& ctx, std::string const& text) const override;
};

}  // namespace varnel
