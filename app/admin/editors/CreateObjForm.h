#pragma once

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class TextField;

struct CreateObjEvent : EventObject {
    QelObject* value = nullptr;  ///< Its `toString()` is the name. It lives for the time of the call.
};

class CreateObjListener : public Listener {
public:
    /// False refuses the name, and the listener has then shown why.
    virtual bool objCreated(CreateObjEvent const& event) = 0;
};

class CreateObjListenerSupport {
public:
    void addCreateObjListener(CreateObjListener* listener) { listeners_.add(listener); }
    void removeCreateObjListener(CreateObjListener* listener) { listeners_.remove(listener); }

    /// Calls every listener, and tells whether all of them accepted.
    bool fireObjCreated(CreateObjEvent const& event) const;

private:
    ListenerList<CreateObjListener> listeners_;
};

/// Asks for the name of a new record: 1 to 40 letters, digits, blanks, dots and hyphens. Its listeners create the
/// record, and it stays open until they accept. Open it with `show`.
class CreateObjForm : public WindowPane, public ActionListener, public CreateObjListenerSupport {
public:
    explicit CreateObjForm(std::string title);

    std::string_view getClass() const override { return "CreateObjForm"; }
    void actionPerformed(ActionEvent const& event) override;

private:
    TextField* name_;
};

}  // namespace varnel
