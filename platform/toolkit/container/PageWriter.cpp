#include "platform/toolkit/container/PageWriter.h"

#include <utility>

#include "platform/toolkit/container/Resources.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {
namespace {

constexpr std::chrono::milliseconds kPollInterval{2000};

/// The script's own words. They come with the page, since it needs them when the server does not answer.
constexpr std::pair<std::string_view, ToolkitText> kScriptTexts[] = {
    {"data-close", ToolkitText::Close},
    {"data-server-lost", ToolkitText::ServerLost},
    {"data-session-ended", ToolkitText::SessionEnded},
    {"data-page-changed", ToolkitText::PageChanged},
    {"data-reload", ToolkitText::Reload},
};

std::string_view nameOf(EventOutcome outcome) {
    switch (outcome) {
    case EventOutcome::Applied: return "applied";
    case EventOutcome::Refused: return "refused";
    case EventOutcome::Stale: return "stale";
    }
    return {};
}

void writeCommand(HtmlWriter& html, BrowserOpenWindowCommand const& command) {
    html.open("a")
        .attribute("href", command.url)
        .attribute("target", command.windowName)
        .attribute("data-features", command.features)
        .close("a");
}

void writeCommand(HtmlWriter& html, PostForm const& form) {
    html.open("form").attribute("method", form.getMethod()).attribute("action", form.getAction());
    for (auto const& [name, value] : form.getData())
        html.open("input").attribute("type", "hidden").attribute("name", name).attribute("value", value);
    html.close("form");
}

void writeState(HtmlWriter& html, SessionState& session, AnswerFacts const& facts, std::uint64_t revision) {
    SessionOutbox const outbox = std::exchange(session.outbox, {});
    html.open("div")
        .attribute("id", "state")
        .flag("hidden")
        .attribute("data-turn", facts.turn)
        .attribute("data-revision", revision)
        .attribute("data-outcome", nameOf(facts.outcome))
        .attribute("data-poll-in", session.tasks.getWait(facts.now, kPollInterval).count())
        .attribute("data-title", session.window->getTitle())
        .attribute("data-style-sheet", resourceUrl(session.styleSheet));
    if (outbox.focus.get())
        html.attribute("data-focus", outbox.focus.get()->getElementId());
    if (outbox.result)
        html.attribute(outbox.result->isError ? "data-error" : "data-result", outbox.result->text);
    for (Command const& command : outbox.commands)
        std::visit([&](auto const& each) { writeCommand(html, each); }, command);
    html.close("div");
}

void writeChanges(HtmlWriter& html, SessionState& session, AnswerFacts const& facts, std::uint64_t knownRevision) {
    // Read first: whatever changes during the drawing is drawn again next time.
    std::uint64_t const revision = Component::currentRevision();
    html.setMode({.knownRevision = knownRevision});
    session.window->drawChanges(html);
    writeState(html, session, facts, revision);
}

void writeHead(HtmlWriter& html, SessionState const& session) {
    html.open("head");
    html.open("meta").attribute("charset", "utf-8");
    html.open("meta").attribute("name", "viewport").attribute("content", "width=device-width, initial-scale=1");
    html.open("title").text(session.window->getTitle()).close("title");
    html.open("link").attribute("rel", "icon").attribute("href", "data:,");
    html.open("link").attribute("rel", "stylesheet").attribute("href", resourceUrl(baseStyleSheet()));
    if (std::string const url = resourceUrl(session.styleSheet); !url.empty())
        html.open("link").attribute("id", "style-sheet").attribute("rel", "stylesheet").attribute("href", url);
    html.open("script").attribute("type", "module").attribute("src", resourceUrl(browserScript())).close("script");
    html.close("head");
}

}  // namespace

std::string writePage(SessionState& session, AnswerFacts const& facts) {
    HtmlWriter html;
    html.open("!doctype html").open("html").attribute("lang", "en");
    writeHead(html, session);

    html.open("body").attribute("aria-busy", "true").attribute("data-token", facts.token);
    for (auto const& [name, text] : kScriptTexts)
        html.attribute(name, toolkitText(text));
    html.open("noscript").text("This page needs JavaScript.").close("noscript");
    writeChanges(html, session, facts, 0);
    return html.close("body").close("html").take();
}

std::string writeAnswer(SessionState& session, AnswerFacts const& facts, std::uint64_t knownRevision) {
    HtmlWriter html;
    writeChanges(html, session, facts, knownRevision);
    return html.take();
}

}  // namespace varnel
