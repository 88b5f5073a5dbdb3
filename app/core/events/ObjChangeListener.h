#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "app/core/events/ObjChangeEvent.h"
#include "platform/base/ListenerList.h"
#include "platform/base/Reference.h"

namespace varnel {

class VarnelApp;

/// Hears of changes to records, whichever session made them. It belongs to the session that was active when it was
/// last added to a source: it is called with that session active, so it reads with that session's rights, and it falls
/// silent when that session logs out or ends. One that was added outside a session is called outside any.
class ObjChangeListener : public Listener {
public:
    virtual void objsAdded(ObjChangeEvent const& event) = 0;
    virtual void objsChanged(ObjChangeEvent const& event) = 0;
    virtual void objsRemoved(ObjChangeEvent const& event) = 0;
    /// Records that the source's own depend on were changed or removed; the event is that of their handler.
    virtual void dependantObjsChanged(ObjChangeEvent const& event) = 0;

private:
    friend class ObjChangeListenerSupport;

    struct Session {
        WeakReference<VarnelApp> app;
        std::uint32_t generation;
    };

    std::optional<Session> session_;
};

/// The listeners of one source. They are called in the order in which they were added, before a fire returns.
class ObjChangeListenerSupport {
public:
    explicit ObjChangeListenerSupport(QelObject* source) : source_(source) {}

    /// Null is ignored. A listener leaves by itself when it dies.
    void addObjChangeListener(ObjChangeListener* listener);
    void removeObjChangeListener(ObjChangeListener* listener) { listeners_.remove(listener); }
    bool hasObjChangeListeners() const { return !listeners_.empty(); }

    void fireObjsAdded(std::set<std::uint32_t> const& ids);
    void fireObjsChanged(std::set<std::uint32_t> const& ids);
    void fireObjsRemoved(std::set<std::uint32_t> const& ids);
    void fireObjAdded(oz::message const& reply);
    void fireObjChanged(oz::message const& record);
    void fireDependantObjsChanged(ObjChangeEvent const& event);

private:
    using Hook = void (ObjChangeListener::*)(ObjChangeEvent const&);

    void deliver(std::string_view operation, Hook hook, ObjChangeEvent const& event);

    QelObject* source_;
    ListenerList<ObjChangeListener> listeners_;
};

/// Passes the changes and removals that it hears of to another source's listeners, as dependant changes.
class ObjChangeForwarder : public ObjChangeListener {
public:
    explicit ObjChangeForwarder(ObjChangeListenerSupport& target) : target_(target) {}

    void objsAdded(ObjChangeEvent const&) override {}
    void objsChanged(ObjChangeEvent const& event) override { target_.fireDependantObjsChanged(event); }
    void objsRemoved(ObjChangeEvent const& event) override { target_.fireDependantObjsChanged(event); }
    void dependantObjsChanged(ObjChangeEvent const& event) override { target_.fireDependantObjsChanged(event); }

private:
    ObjChangeListenerSupport& target_;
};

}  // namespace varnel
