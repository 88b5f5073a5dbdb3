#pragma once

#include "app/texts/Dictionary.h"
#include "platform/message/Message.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class Button;

/// What the tabs of the settings page share: captioned inputs, above one row of buttons.
class SettingsForm : public Column {
protected:
    SettingsForm() { setStyleName("SettingsForm"); }

    /// Appends a row of a caption and a new input to `parent`.
    template <typename Input, typename... Args>
    static Input* addRow(Component& parent, std::string const& caption, Args&&... args) {
        Input* const input = addCaption(parent, caption).addNew<Input>(std::forward<Args>(args)...);
        input->setStyleName("EditData");
        return input;
    }
    /// Appends a row that has only its caption yet.
    static Row& addCaption(Component& parent, std::string const& caption);

    /// The first button begins the row, below all that has been added by then, and is the form's primary one.
    Button* addButton(Text caption);

    /// False for a read-only administrator, who may store only how the pages are shown to it.
    static bool mayChangeRecords();
    /// Changes the record of the session's customer, and gives the reason for a failure.
    [[nodiscard]] static std::string postChanges(oz::message const& changes);

private:
    Row* buttons_ = nullptr;
};

}  // namespace varnel
