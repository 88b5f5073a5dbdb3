#include "app/core/events/ObjChangeListener.h"

#include "app/core/session/VarnelApp.h"
#include "platform/base/Trace.h"

namespace varnel {

void ObjChangeListenerSupport::addObjChangeListener(ObjChangeListener* listener) {
    if (!listener)
        return;
    listener->session_.reset();
    if (VarnelApp* const app = VarnelApp::getActive())
        listener->session_ = ObjChangeListener::Session{app, app->getGeneration()};
    listeners_.add(listener);
}

void ObjChangeListenerSupport::fireObjsAdded(std::set<std::uint32_t> const& ids) {
    deliver("fireObjsAdded", &ObjChangeListener::objsAdded, {source_, ids});
}

void ObjChangeListenerSupport::fireObjsChanged(std::set<std::uint32_t> const& ids) {
    deliver("fireObjsChanged", &ObjChangeListener::objsChanged, {source_, ids});
}

void ObjChangeListenerSupport::fireObjsRemoved(std::set<std::uint32_t> const& ids) {
    deliver("fireObjsRemoved", &ObjChangeListener::objsRemoved, {source_, ids});
}

void ObjChangeListenerSupport::fireObjAdded(oz::message const& reply) {
    deliver("fireObjAdded", &ObjChangeListener::objsAdded, {source_, reply});
}

void ObjChangeListenerSupport::fireObjChanged(oz::message const& record) {
    deliver("fireObjChanged", &ObjChangeListener::objsChanged, {source_, record});
}

void ObjChangeListenerSupport::fireDependantObjsChanged(ObjChangeEvent const& event) {
    deliver("fireDependantObjsChanged", &ObjChangeListener::dependantObjsChanged, event);
}

void ObjChangeListenerSupport::deliver(std::string_view operation, Hook hook, ObjChangeEvent const& event) {
    tdout("ObjChangeListenerSupport::{}", operation);
    ObjChangeEvent idsOnly = event;
    idsOnly.message = &nullMsg;

    listeners_.forEach([&](ObjChangeListener& listener) {
        auto const& session = listener.session_;
        VarnelApp* const app = session ? session->app.get() : nullptr;
        if (session && (!app || app->getGeneration() != session->generation))
            return;
        Application::Scope const scope(app);
        (listener.*hook)(app && app != event.origin ? idsOnly : event);
    });
}

}  // namespace varnel
