/*
 * Draws a list model as a "select" element and turns the user's choice back into an index. Options
 * carry keys instead of indices; drawing and input both derive them through entriesOf(), so the
 * two must keep using the same walk. Changes of the model or the selection reach the component
 * through one shared callback that marks it for redrawing.
 */
#include "platform/toolkit/lists/ListComponents.h"

#include "platform/toolkit/core/Fingerprint.h"
#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {
namespace {

constexpr int kListBoxLines = 10;

struct ListEntry {
    int index;
    std::string key;
    std::string text;
};

std::vector<ListEntry> entriesOf(ListModel const& model) {
    std::vector<ListEntry> entries;
    EntryKeys keys;
    for (int index = 0; index < model.size(); ++index) {
        // Null entries are skipped but the index still counts them: with entry 1 null, the entries
        // listed are 0 and 2.
        if (QelObject const* item = model.get(index)) {
            std::string text = item->toString();
            // The braces evaluate from left to right, so the key is made from the text before the
            // text is moved away.
            entries.push_back({index, keys.next(item->toInt(), text), std::move(text)});
        }
    }
    return entries;
}

}  // namespace

ListComponent::ListComponent(ListModel* model) : selection_(makeRef<ListSelectionModel>()) {
    selection_->addChangeListener(&redraw_);
    setModel(model);
}

void ListComponent::setModel(ListModel* model) {
    // Without this, the old model would go on causing redraws of a list that no longer shows it.
    if (model_)
        model_->removeChangeListener(&redraw_);
    model_ = model ? Reference<ListModel>(model) : Reference<ListModel>(makeRef<DefaultListModel>());
    model_->addChangeListener(&redraw_);
    markDirty();
}

void ListComponent::setSelectedIndex(int index) {
    if (index < 0)
        selection_->clearSelection();
    else
        selection_->setSelectedIndex(static_cast<std::uint32_t>(index), true);
}

int ListComponent::getSelectedIndex() const {
    auto const& selected = selection_->getSelected();
    // The set is sorted, so of several selected indices this is the lowest: 2 for {2, 5}.
    return selected.empty() ? -1 : static_cast<int>(*selected.begin());
}

void ListComponent::drawList(HtmlWriter& html, std::string_view kind, int lines) {
    openElement(html, "select", kind)
        .attribute("data-input", "")
        .flag("data-eager", hasActionListeners())
        .flag("disabled", !isEnabledInTree());
    if (lines > 1)
        html.attribute("size", lines);
    else if (!getSelectedItem())
        html.open("option").attribute("value", "").flag("selected").flag("disabled").flag("hidden").close("option");

    for (auto const& [index, key, text] : entriesOf(*model_))
        html.open("option")
            .attribute("value", key)
            .flag("selected", index == getSelectedIndex())
            .text(text)
            .close("option");
    html.close("select");
}

bool ListComponent::takeInput(UserEvent const& event) {
    for (ListEntry const& entry : entriesOf(*model_)) {
        if (entry.key == event.value) {
            // The selection changes before the action fires, so listeners already read the new
            // index. Choosing the same entry again changes no selection but still fires the
            // action.
            setSelectedIndex(entry.index);
            fireActionPerformed(this);
            return true;
        }
    }
    return false;
}

void SelectField::draw(HtmlWriter& html) {
    drawList(html, "select", 1);
}

void ListBox::draw(HtmlWriter& html) {
    drawList(html, "list-box", kListBoxLines);
}

}  // namespace varnel
