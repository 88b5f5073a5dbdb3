#pragma once

#include <string>

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class DetailColumn;
class KorField;

/// A field's line in a form: its caption beside its editor, or beside its text when it cannot be edited.
class FormComponent : public Row {
public:
    FormComponent(std::string const& caption, KorField& field, DetailColumn& column);

    std::string_view getClass() const override { return "FormComponent"; }
};

/// The line of a field whose editor has captions of its own, and so takes the whole width.
class PlainFormComponent : public Column {
public:
    /// The caption is shown only when the field cannot be edited.
    PlainFormComponent(std::string const& caption, KorField& field, DetailColumn& column);

    std::string_view getClass() const override { return "PlainFormComponent"; }
};

/// Takes each change of an editor into its column's changes.
class ValueChangeMsgUpdater : public ChangeListener {
public:
    ValueChangeMsgUpdater(DetailColumn& column, Component const& editor, KorField const& field);
    ~ValueChangeMsgUpdater() override;

    void stateChanged(ChangeEvent const& event) override;

private:
    WeakReference<DetailColumn> column_;
    Component const& editor_;  ///< Owns this listener.
    Reference<KorField const> field_;
};

}  // namespace varnel
