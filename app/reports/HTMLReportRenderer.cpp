/*
 * Writes a report as an XHTML page by appending markup to the output of the context that each
 * render method is given. The methods keep no state between calls, so the caller's order makes the
 * page: header, title and period, then the table header, the profiles, the totals and the footers.
 * Texts from the configuration and the cells are escaped on their way in. The header also sees to
 * it that an editable style sheet is in place.
 */
#include "app/reports/HTMLReportRenderer.h"

#include <fmt/core.h>

#include "app/core/util/FileTools.h"
#include "app/texts/I18N.h"
#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/servlet/Http.h"

namespace varnel {
namespace {

constexpr std::string_view kDocumentType = R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" )"
                                           R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)";
/// Takes the language twice, then the title.
constexpr std::string_view kPageStart =
    R"(<html xmlns="http://www.w3.org/1999/xhtml" lang="{0}" xml:lang="{0}"><head><title>{1}</title>)"
    R"(<link rel="stylesheet" href="/vnfiles/report.css" type="text/css" />)"
    R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8" /></head><body>)"
    "\n";
// A line is opened and closed by separate pieces, so whoever appends this one must append kLineEnd
// after the cells.
constexpr std::string_view kLineStart = R"(<tr class="bordered">)";
constexpr std::string_view kLineEnd = "</tr>\n";

/// Puts a copy of the style sheet where the operator may edit it. Without one, the web server hands out the original.
void installStyleSheet() {
    std::string const directory = fmt::format("{}vnfiles", kPackageDir);
    std::string const copy = directory + "/report.css";
    // An existing copy is never overwritten, as that would undo the operator's edits. The copy is
    // tried only once its directory is there.
    if (!fileExists(copy) && createDirectory(directory))
        copyFileOrDir(fmt::format("{}vnfiles/report.css", kWebDir), copy);
}

// The opening tag comes from the caller so that it can carry a class or a row span. The closing
// tag is fixed, so the opening one has to be a td.
void writeCells(std::string& out, std::string_view openingTag, ReportRenderCtx::Cells const& cells) {
    for (std::string const& cell : cells) {
        out += openingTag;
        appendEscapedHtml(out, cell);
        out += "</td>";
    }
}

}  // namespace

std::string_view HTMLReportRenderer::getContentType() const {
    return contenttype::html;
}

void HTMLReportRenderer::renderHeader(ReportRenderCtx& ctx) const {
    // A page needs a title and a language to be told from others and read aloud.
    std::string const& title = ctx.getConfig().title;
    std::string& out = ctx.getOutput();
    out += kDocumentType;
    // A report without a title takes the general heading for reports here; renderTitle() has no
    // such fallback.
    out += fmt::format(kPageStart, I18N::getActive()->getLanguageTag(),
                       escapeHtml(title.empty() ? I18N::getText(Text::Reports) : title));
    installStyleSheet();
}

void HTMLReportRenderer::renderTitle(ReportRenderCtx& ctx) const {
    ctx.getOutput() += fmt::format("<h1 class=\"report\">{}</h1>\n", escapeHtml(ctx.getConfig().title));
}

void HTMLReportRenderer::renderPeriod(ReportRenderCtx& ctx, std::string const& text) const {
    ctx.getOutput() += fmt::format("<h2 class=\"report\">{}</h2>\n", escapeHtml(text));
}

// The headings have to match, in number and order, the profile cells followed by the session cells
// that renderProfile() writes. Price and traffic are therefore left out here when the
// configuration does not ask for them.
void HTMLReportRenderer::renderTableHeader(ReportRenderCtx& ctx) const {
    std::string& out = ctx.getOutput();
    out += "<table class=\"report\">\n";
    out += kLineStart;
    out += "<th>User</th><th>Profile</th>";
    if (ctx.getConfig().price)
        out += "<th>Price</th>";
    out += "<th>From</th><th>Until</th><th>Session From</th><th>Session Until</th><th>Uptime</th>";
    if (ctx.getConfig().traffic)
        out += "<th>Download</th><th>Upload</th>";
    out += kLineEnd;
}

void HTMLReportRenderer::renderProfile(ReportRenderCtx& ctx, SessionList const& sessions) const {
    std::string& out = ctx.getOutput();
    out += kLineStart;
    // With 3 sessions the profile cells get a row span of 3, and the second and third lines hold
    // session cells only. With one session or none, no span is needed.
    writeCells(out, sessions.size() < 2 ? "<td >" : fmt::format("<td  rowspan=\"{}\" >", sessions.size()),
               ctx.getProfileCells());

    if (sessions.empty()) {
        // A blank session serves only to find out how many cells a line has, so that the dashes
        // fill exactly the session columns.
        writeCells(out, "<td>", ReportRenderCtx::Cells(ctx.getSessionCells(Session()).size(), "-"));
        out += kLineEnd;
    }
    for (auto const& session : sessions) {
        // The first session goes on in the line that the profile cells opened; each later one
        // opens its own.
        if (session != sessions.front())
            out += kLineStart;
        writeCells(out, "<td>", ctx.getSessionCells(*session));
        out += kLineEnd;
    }
}

void HTMLReportRenderer::renderTotals(ReportRenderCtx& ctx) const {
    std::string& out = ctx.getOutput();
    out += R"(<tr class="reporttotal">)";
    // The empty cell and the caption fill the first two columns, User and Profile, so the total
    // cells begin at the third.
    writeCells(out, "<td>", {"", I18N::getText(Text::Total) + ':'});
    writeCells(out, R"(<td class="bordered">)", ctx.getTotalCells());
    out += kLineEnd;
}

void HTMLReportRenderer::renderTableFooter(ReportRenderCtx& ctx) const {
    ctx.getOutput() += "</table>\n";
}

void HTMLReportRenderer::renderFailure(ReportRenderCtx& ctx, std::string const& text) const {
    ctx.getOutput() += fmt::format("<p class=\"reporterror\">{}</p>\n", escapeHtml(text));
}

void HTMLReportRenderer::renderFooter(ReportRenderCtx& ctx) const {
    ctx.getOutput() += "</body></html>\n";
}

}  // namespace varnel
