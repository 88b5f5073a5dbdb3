#pragma once

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/lists/ListModel.h"
#include "platform/toolkit/lists/ListSelectionModel.h"

namespace varnel {

/// One choice from a list. The user's choice changes the selection model and is an action; it is sent at once only
/// when someone listens for the action. The index stays when the model or its entries change; while it names no
/// entry, the browser shows an empty choice.
class ListComponent : public Component, public ActionListenerSupport {
public:
    void setModel(ListModel* model);
    ListModel& getModel() const { return *model_; }
    ListSelectionModel& getSelectionModel() const { return *selection_; }

    /// -1 selects nothing, which is how a list starts.
    void setSelectedIndex(int index);
    int getSelectedIndex() const;
    QelObject* getSelectedItem() const { return model_->get(getSelectedIndex()); }

protected:
    /// A null model is an empty one.
    explicit ListComponent(ListModel* model);

    void drawList(HtmlWriter& html, std::string_view kind, int lines);
    bool takeInput(UserEvent const& event) override;

private:
    Reference<ListModel> model_;
    Reference<ListSelectionModel> selection_;
    ChangeCallback redraw_{[this] { markDirty(); }};
};

/// A drop-down list.
class SelectField : public ListComponent {
public:
    explicit SelectField(ListModel* model = nullptr) : ListComponent(model) {}

    std::string_view getClass() const override { return "SelectField"; }

protected:
    void draw(HtmlWriter& html) override;
};

/// An open list.
class ListBox : public ListComponent {
public:
    explicit ListBox(ListModel* model = nullptr) : ListComponent(model) {}

    std::string_view getClass() const override { return "ListBox"; }

protected:
    void draw(HtmlWriter& html) override;
};

}  // namespace varnel
