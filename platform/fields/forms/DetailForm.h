#pragma once

#include <cstdint>
#include <string>

#include "platform/fields/forms/DetailColumn.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class Button;

/// A dialog that shows one record in a detail column, above its buttons. Its main button, and Enter in an input, save
/// and close. A record with nothing to edit gets no such button.
class DetailForm : public WindowPane, public ActionListener {
public:
    DetailForm();

    std::string_view getClass() const override { return "DetailForm"; }

    /// The main button's caption while a stored record is shown, and while a new one is.
    void setButtonCaptions(std::string stored, std::string fresh);
    /// Adds a second button, which saves and leaves the form open.
    void setApplyCaption(std::string caption);
    /// Adds a button behind the form's own.
    void addButton(Button* button);

    /// Shows a record, or nothing. The first call builds the column.
    virtual void fillWithData(DbObj* record);
    /// The id of the record shown; `kNoId` for a new one or none.
    std::uint32_t getStdId() const;
    void closeAndClear();

    /// Takes the form's own buttons and Enter, and ignores all else.
    void actionPerformed(ActionEvent const& event) override;

protected:
    virtual Reference<DetailColumn> createDetailColumn();
    /// Adds what the form shows beside the record's fields. Called once, with the column made and still empty; what is
    /// appended to the column comes below the groups.
    virtual void constructSpecificFields() {}
    /// Saves, and tells whether it did. Called only while every input of the form is valid.
    virtual bool postMessage(bool close) = 0;

    /// Exists from `constructSpecificFields` on.
    DetailColumn& getDetailColumn() const { return *column_; }

private:
    void refreshButtons();

    Reference<DetailColumn> column_;
    Row* buttons_;
    Button* save_;
    Button* apply_;
    std::string storedCaption_ = "Save";
    std::string freshCaption_ = "Add";
};

}  // namespace varnel
