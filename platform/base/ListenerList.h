#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace varnel {

class ListenerListBase;

/// Base of every listener interface. A listener and the lists it stands in unlink when either dies.
class Listener {
public:
    Listener() = default;
    /// A copy listens to nothing.
    Listener(Listener const&) {}
    Listener& operator=(Listener const&) { return *this; }
    virtual ~Listener();

private:
    friend class ListenerListBase;

    std::vector<ListenerListBase*> lists_;
};

/// The untyped half of `ListenerList`.
class ListenerListBase {
public:
    ListenerListBase(ListenerListBase const&) = delete;
    ListenerListBase& operator=(ListenerListBase const&) = delete;

    bool empty() const { return entries_.empty(); }

protected:
    struct Entry {
        Listener* listener;  ///< Null once it has been removed.
        std::unique_ptr<Listener> owned;
    };

    ListenerListBase() = default;
    ~ListenerListBase();

    void link(Listener* listener, std::unique_ptr<Listener> owned);
    void unlink(Listener* listener);
    bool isLinked(Listener const* listener) const;

    std::vector<std::shared_ptr<Entry>> entries_;

private:
    friend class Listener;
};

/// The listeners of one source, in the order in which they were added. One added twice is called twice.
template <typename L>
class ListenerList : public ListenerListBase {
public:
    /// Adds a listener that lives elsewhere. Null is ignored.
    void add(L* listener) { link(listener, nullptr); }

    /// Adds a listener made only for this source, which then owns it.
    void add(std::unique_ptr<L> listener) {
        L* const plain = listener.get();
        link(plain, std::move(listener));
    }

    /// Removes the listener's first entry, if it has one.
    void remove(L* listener) { unlink(listener); }

    bool contains(L const* listener) const { return isLinked(listener); }

    /// Calls `call(L&)` for each listener. A call may add or remove listeners, or destroy the list: a listener added
    /// meanwhile is not called, and neither is one that has gone.
    template <typename Call>
    void forEach(Call&& call) const {
        auto const snapshot = entries_;
        for (auto const& entry : snapshot) {
            if (entry->listener)
                call(*static_cast<L*>(entry->listener));
        }
    }
};

}  // namespace varnel
