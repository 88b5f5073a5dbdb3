#pragma once

#include <string>
#include <vector>

#include "platform/fields/DbObj.h"
#include "platform/fields/KorField.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class FieldGroup;

/// Shows the fields of one record, in their groups, and collects what the user changes. The record itself stays as it
/// was given. Enter in one of the inputs is the column's action.
///
/// Whatever else is added to the column or to its groups stays there from one record to the next.
class DetailColumn : public Column, public ActionListener, public ActionListenerSupport {
public:
    DetailColumn();
    ~DetailColumn() override;

    std::string_view getClass() const override { return "DetailColumn"; }

    /// Shows a record, or nothing, and forgets the changes. Afterwards exactly the groups that have rows are visible.
    void setData(DbObj* record);
    /// Takes a newer copy of the record shown, for the fields that cannot be edited. The inputs stay as they are.
    void updateReadOnlyFields(DbObj* record);
    DbObj* getData() const { return record_; }
    /// Null without a record.
    DataHandler* getHandler() const;
    /// Whether any of the fields shown can be changed.
    bool isEditable() const { return !editors_.empty(); }

    /// The fields that the user has changed. An input that is invalid is left out, so `validate` first.
    oz::message const& getChanges() const { return changes_; }
    void clearChanges() { changes_.clear(); }
    /// What every input shows, changed or not: what a new record is added with.
    oz::message getValues() const;

    /// Sends the changes of a stored record, or adds a new one with the values shown, and forgets the changes.
    /// Returns why it failed, if it did; an invalid input is marked and nothing is sent. Needs a record.
    [[nodiscard]] std::string store();

    /// The group with this title, which is also the one that takes the fields of the record's group of that title.
    /// Groups that the record does not have follow those that it has.
    FieldGroup* createGroup(std::string const& title, bool expanded);

    /// All but the technical fields, unless overridden.
    virtual bool isVisibleField(KorField const& field) const { return !field.isTechnical(); }
    /// Whether the inputs begin empty in place of showing the record, for a form that stands for many records.
    virtual bool startsBlank() const { return false; }

    void actionPerformed(ActionEvent const&) override { fireActionPerformed(this); }

private:
    friend class KorField;
    friend class ValueChangeMsgUpdater;

    struct Editor {
        Reference<KorField const> field;
        Reference<Component> component;
    };

    struct Line {
        Reference<KorField> field;
        Reference<Component> component;
    };

    void addEditor(KorField const& field, Component& editor) { editors_.push_back({&field, &editor}); }
    void addFields(KorFieldConfig const& config);

    Reference<DbObj> record_;
    oz::message changes_;
    Column* ungrouped_;
    std::vector<Reference<FieldGroup>> groups_;
    std::vector<Line> lines_;
    std::vector<Editor> editors_;
};

}  // namespace varnel
