/*
 * Builds two titled lists with a column of buttons after each, and moves items between their
 * models. Each side pairs a model with the list box that shows it, so a change goes to the model
 * first and then to the selection. All moves work on the single selected item and do nothing when
 * there is none.
 */
#include "platform/toolkit/lists/OrderingList.h"

#include <algorithm>

#include "platform/toolkit/session/ToolkitText.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

void addButton(Component& buttons, std::string_view styleName, ToolkitText name, std::function<void()> action) {
    auto* const button = buttons.addNew<Button>();
    button->setStyleName(styleName);
    // The button is created without a caption, so the tool tip is the only text it is given.
    button->setToolTipText(toolkitText(name));
    button->onAction(std::move(action));
}

}  // namespace

OrderingList::OrderingList(std::string defaultTitle, std::string resultTitle) {
    defaultSide_ = addSide(std::move(defaultTitle));
    Column& transfer = addButtonColumn();
    // The sides are read when the button is pressed, not now, so naming the result side before it
    // is built below is fine. The order of these calls is the order on the screen.
    addButton(transfer, "MoveRight", ToolkitText::Add, [this] { moveSelected(defaultSide_, resultSide_); });
    addButton(transfer, "MoveLeft", ToolkitText::Remove, [this] { moveSelected(resultSide_, defaultSide_); });

    resultSide_ = addSide(std::move(resultTitle));
    Column& order = addButtonColumn();
    addButton(order, "MoveUp", ToolkitText::MoveUp, [this] { shiftSelected(-1); });
    addButton(order, "MoveDown", ToolkitText::MoveDown, [this] { shiftSelected(1); });
}

void OrderingList::setDefaultList(ObjectList const& items) {
    defaultSide_.items->setItems(items);
    // A selected index outlives a change of items and would now point at some unrelated new item.
    defaultSide_.list->setSelectedIndex(-1);
    setResultList({});
}

void OrderingList::setResultList(ObjectList const& items) {
    // The default side is left alone, even where it holds the same items.
    resultSide_.items->setItems(items);
    resultSide_.list->setSelectedIndex(-1);
}

ObjectList const& OrderingList::getResultList() const {
    // This is the model's own list, not a copy, so it changes as the user moves items; copy it to
    // keep a state.
    return resultSide_.items->getItems();
}

void OrderingList::draw(HtmlWriter& html) {
    drawContainer(html, "ordering-list");
}

OrderingList::Side OrderingList::addSide(std::string title) {
    auto const items = makeRef<DefaultListModel>();
    auto* const column = addNew<Column>();
    column->addNew<Label>(std::move(title))->setFont(Font::Bold);
    return {items, column->addNew<ListBox>(items)};
}

Column& OrderingList::addButtonColumn() {
    auto* const column = addNew<Column>();
    column->setStyleName("OrderingButtons");
    return *column;
}

void OrderingList::moveSelected(Side const& from, Side const& to) {
    QelObject* const item = from.list->getSelectedItem();
    if (!item)
        return;
    // Added before it is removed below: the pointer itself owns nothing, and the source list may
    // hold the last reference.
    to.items->add(item);
    to.list->setSelectedIndex(to.items->size() - 1);

    int const index = from.list->getSelectedIndex();
    from.items->removeAt(index);
    // Selects the item that took the place, or the new last one. Removing index 2 of three items
    // gives min(2, 1) = 1; removing the only item gives min(0, -1) = -1, which clears the
    // selection.
    from.list->setSelectedIndex(std::min(index, from.items->size() - 1));
}

void OrderingList::shiftSelected(int step) const {
    auto const& [items, list] = resultSide_;
    int const index = list->getSelectedIndex();
    // These references keep both items alive while the first set() overwrites one of them in the
    // list.
    Reference<QelObject> const item = items->get(index);
    Reference<QelObject> const neighbour = items->get(index + step);
    // Ends the move at either edge: index 0 with step -1 asks for entry -1, which is null. With
    // nothing selected the index is -1 and the item is null.
    if (!item || !neighbour)
        return;
    items->set(index, neighbour);
    items->set(index + step, item);
    // The selection follows the item, so pressing the button again moves it further.
    list->setSelectedIndex(index + step);
}

}  // namespace varnel
