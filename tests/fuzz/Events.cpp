// What a browser sends, on the real servlet and the real service.
//
// The first line of an input says who is at the browser; each further line is one step:
//
//   name          uses the control, class or row that reads so, or else the one that the name picks;
//                 "name#2" is the third such
//   name=text     types or chooses; for an upload field, the text is the file's name and its contents
//   !name:rest    sends "rest" as an action and as an input to any component, as the script never would
//   ?query        asks for the page's address with that query
//   ~             lets the recurring tasks come due

#include <algorithm>

#include "platform/base/ObjWatch.h"
#include "platform/base/ValueTexts.h"
#include "tests/fuzz/Site.h"
#include "tests/fuzz/Target.h"
#include "tests/support/Assets.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

constexpr std::size_t kMaxSteps = 40;

struct Role {
    std::string_view name;
    char const* url;
    char const* login;
    char const* password;
};

constexpr Role kRoles[] = {
    {"admin", "/varnel", "admin", Site::kSecret},
    {"reseller", "/varnel", "reseller", ""},
    {"subscriber", "/user", "ann", Site::kSecret},
    {"visitor", "/user", nullptr, nullptr},
};

std::pair<std::string, std::string> cut(std::string_view text, char separator) {
    std::size_t const at = std::min(text.find(separator), text.size());
    return {std::string(text.substr(0, at)), std::string(text.substr(std::min(at + 1, text.size())))};
}

bool isControl(HtmlNode const& node) {
    return node.has("data-action") || node.has("data-input") || node.hasClass("upload-field");
}

class Monkey : public TestBrowser {
public:
    Monkey(VarnelServlet& servlet, Context& context, Role const& role) : TestBrowser(servlet, context), url_(role.url) {
        open(url_);
        EXPECT_TRUE(!role.login || AppTest::logIn(*this, role.login, role.password)) << text();
    }

    void step(std::string_view line) {
        if (line.starts_with('!')) {
            forge(line.substr(1));
        } else if (line.starts_with('?')) {
            get(url_ + std::string(line));
            reload();
        } else if (line.starts_with('~')) {
            advanceTime(std::chrono::seconds(5));
            poll();
        } else {
            use(line);
        }
        EXPECT_EQ(lastAnswer().find(kInjectedTag), std::string::npos) << lastAnswer();
    }

private:
    HtmlNode* findControl(std::string const& wanted) {
        auto const [name, index] = cut(wanted, '#');
        HtmlNode& area = searchArea({});
        auto const canBeNamed = [](HtmlNode const& node) { return isControl(node) || node.hasClass("toggle"); };
        if (HtmlNode* const named = Locator(name).nth(str2u(index).value_or(0)).find(area, canBeNamed))
            return isControl(*named) ? named : &named->children.front();
        auto const controls = area.findAll(isControl);
        for (HtmlNode* const control : controls) {
            if (control->hasClass(wanted) || (control->tag == "tr" && control->text().find(wanted) != wanted.npos))
                return control;
        }
        return controls.empty() ? nullptr : controls[pick(wanted, controls.size())];
    }

    void use(std::string_view line) {
        auto const [name, value] = cut(line, '=');
        HtmlNode* const control = findControl(name);
        if (!control)
            return;
        if (control->hasClass("upload-field"))
            upload(value, value);
        else if (control->tag == "select" && !control->children.empty())
            enter(*control, control->children[pick(value, control->children.size())].get("value"));
        else if (control->get("type") == "checkbox" || control->get("type") == "radio")
            setTicked(*control, !control->has("checked"));
        else if (control->has("data-input"))
            enter(*control, value);
        else if (activate(*control))
            openWindows();
    }

    void openWindows() {
        for (Command const& command : commands()) {
            if (auto const* const window = std::get_if<BrowserOpenWindowCommand>(&command))
                get(window->url);
        }
    }

    void forge(std::string_view line) {
        auto const [name, rest] = cut(line, ':');
        auto const components = page().findAll([](HtmlNode const& node) { return node.has("id"); });
        std::string const event = components[pick(name, components.size())]->get("id") + ':' + rest;
        holdInput(event);
        sendEvents();
        sendEvents(event);
    }

    std::string url_;
};

}  // namespace

void fuzz(std::string_view input) {
    auto lines = split(input, '\n');
    lines.resize(std::clamp<std::size_t>(lines.size(), 1, 1 + kMaxSteps));
    Role const* role = std::ranges::find(kRoles, lines.front(), &Role::name);
    if (role == std::end(kRoles))
        role = &kRoles[pick(lines.front(), std::size(kRoles))];

    Site& site = Site::fresh();
    site.spoil();
    useAssets(site.packageDir());
    ServiceLink link(site);
    VarnelServlet servlet;
    auto const watchedAtStart = getPellam().names();

    Monkey monkey(servlet, link, *role);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty())
            monkey.step(lines[i]);
    }
    servlet.onShutdown(link);
    EXPECT_EQ(getPellam().names(), watchedAtStart) << "objects have outlived their session";
}

}  // namespace varnel::test
