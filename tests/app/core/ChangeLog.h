/*
 * Keeps a text for each change event so that tests can compare them in order. The four callbacks
 * all go through hear, which adds a line and overwrites the details of the event before; take
 * hands the lines over and leaves the log empty, but keeps those details.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/handlers/VarnelHandler.h"

namespace varnel::test {

/// Writes down what it hears, as "changed 3,4".
class ChangeLog : public ObjChangeListener {
public:
    void objsAdded(ObjChangeEvent const& event) override { hear("added", event); }
    void objsChanged(ObjChangeEvent const& event) override { hear("changed", event); }
    void objsRemoved(ObjChangeEvent const& event) override { hear("removed", event); }
    void dependantObjsChanged(ObjChangeEvent const& event) override { hear("dependant", event); }

    std::vector<std::string> take() { return std::exchange(lines_, {}); }

    // Of the latest event.
    oz::message message;
    bool own = false;
    std::uint32_t activeCustomer = kNoId;

private:
    void hear(std::string_view kind, ObjChangeEvent const& event) {
        lines_.push_back(fmt::format("{} {}", kind, fmt::join(event.ids, ",")));
        message = *event.message;
        own = event.isOwn();
        // An event may arrive while no store is active; kNoId then stands for the customer.
        activeCustomer = VarnelStore::getActive() ? VarnelStore::getActive()->getCustID() : kNoId;
    }

    std::vector<std::string> lines_;
};

}  // namespace varnel::test
