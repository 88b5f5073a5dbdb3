/*
 * Gives toolkit tests a servlet, a context without a service behind it and a browser that already
 * has a session open. Opening a page makes the servlet create an EmptyApp, whose window holds one
 * column. Tests put components into that column through show, which also has the browser draw
 * them.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/base/ObjWatch.h"
#include "platform/base/QelValues.h"
#include "platform/toolkit/lists/ListModel.h"
#include "platform/toolkit/widgets/Button.h"
#include "tests/support/toolkit/TestBrowser.h"

namespace varnel::test {

/// A browser that has opened a session whose page is one empty column.
class ToolkitFixture : public testing::Test {
protected:
    class EmptyApp : public ExtraApp {
        Reference<Window> init() override {
            // Registering each application lets tests count live sessions by the names still
            // listed.
            getPellam().reg(this, "EmptyApp");
            auto window = makeRef<Window>();
            // column() takes the first child of the content pane, so this has to stay the first
            // thing added.
            window->getContent().addNew<Column>();
            return window;
        }
    };

    class EmptyServlet : public WebContainerServlet {
        std::string getName() const override { return "EmptyServlet"; }
        Reference<ExtraApp> newApplication() override { return makeRef<EmptyApp>(); }
        bool isServiceExternal(std::string_view serviceId) const override { return serviceId == "external"; }
        void onNotify(oz::message const&, std::uint32_t) override {}
    };

    class NoContext : public Context {
        // Every exchange is answered with an empty message.
        oz::message exchange(oz::message const&, std::uint32_t) override { return {}; }
    };

    ToolkitFixture() { browser_.open("/varnel"); }

    // Needs a live session: the application is dereferenced unchecked.
    Component& column() const { return *browser_.application()->getContentPane().getChildren().front(); }

    /// Adds a component to the page and has the browser draw it.
    template <typename T, typename... Args>
    Reference<T> show(Args&&... args) {
        auto const component = makeRef<T>(std::forward<Args>(args)...);
        // Adding inside run makes the application active and sends the change to the browser.
        browser_.run([&] { column().add(component); });
        return component;
    }

    /// A button whose clicks count in `clicks_`.
    Reference<Button> showButton(std::string text) {
        auto const button = show<Button>(std::move(text));
        // The listener holds the fixture's address, so the button must not be clicked after the
        // fixture has gone.
        button->onAction([this] { ++clicks_; });
        return button;
    }

    static ObjectList items(Texts const& texts) {
        ObjectList list;
        for (std::string const& text : texts)
            list.emplace_back(makeRef<QelString>(text));
        return list;
    }

    // The browser is built from the servlet and context, so they come first and are destroyed
    // after it.
    EmptyServlet servlet_;
    NoContext context_;
    TestBrowser browser_{servlet_, context_};
    int clicks_ = 0;
};

}  // namespace varnel::test
