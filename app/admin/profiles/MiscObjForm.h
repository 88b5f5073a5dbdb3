#pragma once

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class Column;
class Row;

/// A window that adds or changes something, and closes once that is done or cancelled.
class MiscObjForm : public WindowPane, public ActionListener {
public:
    std::string_view getClass() const override { return "MiscObjForm"; }

    /// Appends a label and the component that it names.
    static void addField(Component& container, Component* component, std::string label);

    void actionPerformed(ActionEvent const& event) override;

protected:
    /// The main button saves what is `existing`, and otherwise adds.
    MiscObjForm(std::string title, bool existing);

    Column& getContent() const { return *content_; }
    Row& getButtons() const { return *buttons_; }

    // Called only while every input is valid. They tell whether the window may close.
    virtual bool addObj() = 0;
    virtual bool saveChanges() = 0;

private:
    Column* content_;
    Row* buttons_;
};

}  // namespace varnel
