#include "app/reports/CSVReportRenderer.h"

#include "app/reports/Csv.h"
#include "app/texts/I18N.h"
#include "platform/servlet/Http.h"

namespace varnel {
namespace {

constexpr std::string_view kSeparator = ";";

std::string joinFields(ReportRenderCtx::Cells const& cells) {
    std::string fields;
    for (std::string const& cell : cells)
        fields.append(csvField(cell, kSeparator)).append(kSeparator);
    return fields;
}

void writeLine(ReportRenderCtx& ctx, ReportRenderCtx::Cells const& cells, std::string_view leadingFields = {}) {
    ctx.getOutput().append(leadingFields).append(joinFields(cells)).push_back('\n');
}

}  // namespace

std::string_view CSVReportRenderer::getContentType() const {
    return contenttype::csv;
}

void CSVReportRenderer::renderTitle(ReportRenderCtx& ctx) const {
    writeLine(ctx, {ctx.getConfig().title});
}

void CSVReportRenderer::renderPeriod(ReportRenderCtx& ctx, std::string const& text) const {
    writeLine(ctx, {text});
}

void CSVReportRenderer::renderTableHeader(ReportRenderCtx& ctx) const {
    std::string const from = I18N::getHeading(Text::From);
    std::string const until = I18N::getHeading(Text::Until);
    std::string const session = I18N::getText(Text::Session) + ' ';

    ReportRenderCtx::Cells names{I18N::getText(Text::User), I18N::getText(Text::Profile)};
    if (ctx.getConfig().price)
        names.push_back(I18N::getText(Text::Price));
    names.insert(names.end(), {from, until, session + from, session + until, I18N::getText(Text::SessionTime)});
    if (ctx.getConfig().traffic)
        names.insert(names.end(), {I18N::getText(Text::Download), I18N::getText(Text::Upload)});
    writeLine(ctx, names);
}

void CSVReportRenderer::renderProfile(ReportRenderCtx& ctx, SessionList const& sessions) const {
    std::string const profileFields = joinFields(ctx.getProfileCells());
    for (auto const& session : sessions)
        writeLine(ctx, ctx.getSessionCells(*session), profileFields);
}

void CSVReportRenderer::renderTotals(ReportRenderCtx& ctx) const {
    writeLine(ctx, ctx.getTotalCells(), ";;");
}

void CSVReportRenderer::renderFailure(ReportRenderCtx& ctx, std::string const& text) const {
    writeLine(ctx, {text});
}

}  // namespace varnel
