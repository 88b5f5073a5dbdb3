#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/ListenerList.h"
#include "platform/base/QelObject.h"

namespace varnel {

struct EventObject {
    QelObject* source = nullptr;
};

/// The user did something: a click, Enter in a field, a choice. Setters never cause one.
struct ActionEvent : EventObject {
    std::string command;
};

class ActionListener : public Listener {
public:
    virtual void actionPerformed(ActionEvent const& event) = 0;
};

class ActionListenerSupport {
public:
    void addActionListener(ActionListener* listener) { actionListeners_.add(listener); }
    /// Adds a listener made only for this source, which then owns it.
    void addActionListener(std::unique_ptr<ActionListener> listener) { actionListeners_.add(std::move(listener)); }
    /// Calls a function at every action, for as long as the source lives.
    void onAction(std::function<void()> call);

    void setActionCommand(std::string command) { command_ = std::move(command); }
    std::string const& getActionCommand() const { return command_; }

protected:
    bool hasActionListeners() const { return !actionListeners_.empty(); }
    void fireActionPerformed(QelObject* source) { fireActionPerformed(source, command_); }
    void fireActionPerformed(QelObject* source, std::string command);

private:
    ListenerList<ActionListener> actionListeners_;
    std::string command_;
};

/// The source's value has changed.
struct ChangeEvent : EventObject {};

class ChangeListener : public Listener {
public:
    virtual void stateChanged(ChangeEvent const& event) = 0;
};

/// A listener to hold as a member: it calls a function until its holder dies.
class ChangeCallback : public ChangeListener {
public:
    explicit ChangeCallback(std::function<void()> call) : call_(std::move(call)) {}

    void stateChanged(ChangeEvent const&) override { call_(); }

private:
    std::function<void()> call_;
};

class ChangeListenerSupport {
public:
    void addChangeListener(ChangeListener* listener) { changeListeners_.add(listener); }
    /// Adds a listener made only for this source, which then owns it.
    void addChangeListener(std::unique_ptr<ChangeListener> listener) { changeListeners_.add(std::move(listener)); }
    void removeChangeListener(ChangeListener* listener) { changeListeners_.remove(listener); }

    void fireStateChanged(QelObject* source);

private:
    ListenerList<ChangeListener> changeListeners_;
};

/// For an editor made of several inputs: hears their changes and passes them on as its owner's.
class ChangeForwarder : public ChangeListener, public ChangeListenerSupport {
public:
    explicit ChangeForwarder(QelObject* owner) : owner_(owner) {}

    void stateChanged(ChangeEvent const&) override { fireStateChanged(owner_); }

private:
    QelObject* owner_;
};

}  // namespace varnel
