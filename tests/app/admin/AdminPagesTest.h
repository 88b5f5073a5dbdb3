/*
 * Gives the admin page tests their shared steps: filling the database with users, reading names
 * back from it, working the search box and the "Edit" menu, and making the service refuse changes.
 * The names come from the database and not from the page, so a test can check an action's effect
 * apart from its display.
 */
#pragma once

#include <fmt/format.h>

#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {

class AdminPagesTest : public AppTest {
protected:
    using AppTest::AppTest;

    /// Adds "user001" and those that follow, and returns their ids.
    std::vector<std::uint32_t> addUsers(int count) {
        // Three digits keep the names in order of creation when sorted, up to user999.
        std::vector<std::uint32_t> ids;
        for (int number = 1; number <= count; ++number)
            ids.push_back(db_.addUser(fmt::format("user{:03}", number)));
        return ids;
    }

    Texts namesOfUsers(oz::message const& having = {}) {
        Texts names;
        for (oz::message const& user : db_.list(handler::users, having))
            names.push_back(user.get(key::user::name));
        return names;
    }

    Texts disabledUsers() { return namesOfUsers(fields(key::disabled, true)); }

    static void quickSearch(TestBrowser& browser, std::string const& text) {
        browser.type(byClass("SearchBox"), text);
        browser.pressEnter(byClass("SearchBox"));
    }

    static void confirmMenu(TestBrowser& browser, std::string const& entry) {
        browser.pickMenu("Edit", entry);
        browser.click("Confirm");
    }

    /// Has the service refuse whatever is set on that record.
    void refuseChangesOf(std::uint32_t id) {
        // The id is captured by value because the handler outlives this call. Returning nothing
        // lets a request pass.
        link_.intercept([id](oz::message const& request) -> std::optional<oz::message> {
            if (request.get(key::command) != command::set || request.get(key::id) != id)
                return std::nullopt;
            return oz::errorMsg(error::failed, "disk full");
        });
    }
};

}  // namespace varnel::test
