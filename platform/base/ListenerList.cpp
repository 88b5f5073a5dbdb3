/*
 * Keeps listeners and lists pointing at each other, so that whichever dies first takes itself out
 * of the other. One link is one entry here plus one element of the listener's `lists_`, and both
 * must change together.
 */
#include "platform/base/ListenerList.h"

#include <algorithm>

namespace varnel {

Listener::~Listener() {
    // Each `unlink` takes one element off `lists_`, which ends the loop even for a listener added
    // twice.
    while (!lists_.empty())
        lists_.back()->unlink(this);
}

ListenerListBase::~ListenerListBase() {
    while (!entries_.empty())
        unlink(entries_.front()->listener);
}

void ListenerListBase::link(Listener* listener, std::unique_ptr<Listener> owned) {
    if (!listener)
        return;
    entries_.push_back(std::make_shared<Entry>(Entry{listener, std::move(owned)}));
    listener->lists_.push_back(this);
}

void ListenerListBase::unlink(Listener* listener) {
    auto const position =
        std::find_if(entries_.begin(), entries_.end(), [&](auto const& entry) { return entry->listener == listener; });
    if (position == entries_.end())
        return;

    // Held to the end, because an owned listener's destructor may come back to this list.
    auto const entry = *position;
    entries_.erase(position);
    // A running `forEach` still holds this entry in its snapshot and skips it by this null.
    entry->listener = nullptr;
    listener->lists_.erase(std::find(listener->lists_.begin(), listener->lists_.end(), this));
}

bool ListenerListBase::isLinked(Listener const* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto const& entry) { return entry->listener == listener; });
}

}  // namespace varnel
