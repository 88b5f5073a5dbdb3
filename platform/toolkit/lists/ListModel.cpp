/*
 * Holds list entries in a vector and reports each change after it is made, so listeners read the
 * new contents. Calls with an index outside the list change nothing and fire nothing.
 */
#include "platform/toolkit/lists/ListModel.h"

namespace varnel {

int ListModel::indexOfIntId(std::uint32_t id) const {
    for (int index = 0; index < size(); ++index) {
        if (QelObject const* entry = get(index); entry && entry->toInt() == id)
            return index;
    }
    return -1;
}

QelObject* DefaultListModel::get(int index) const {
    return contains(index) ? items_[index].get() : nullptr;
}

void DefaultListModel::add(QelObject* item) {
    items_.emplace_back(item);
    fireStateChanged(this);
}

void DefaultListModel::set(int index, QelObject* item) {
    if (!contains(index))
        return;
    items_[index] = item;
    fireStateChanged(this);
}

void DefaultListModel::removeAt(int index) {
    if (!contains(index))
        return;
    // Later entries move down by one; a selection kept as an index is not adjusted here.
    items_.erase(items_.begin() + index);
    fireStateChanged(this);
}

void DefaultListModel::setItems(ObjectList items) {
    items_ = std::move(items);
    fireStateChanged(this);
}

}  // namespace varnel
