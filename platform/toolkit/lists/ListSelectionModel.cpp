/*
 * Keeps the selected numbers in a sorted set and fires one event for each call that changes it.
 */
#include "platform/toolkit/lists/ListSelectionModel.h"

namespace varnel {

void ListSelectionModel::setSelectionMode(Mode mode) {
    mode_ = mode;
    if (mode == Mode::Single && selected_.size() > 1)
        clearSelection();
}

void ListSelectionModel::setSelectedIndex(std::uint32_t index, bool selected) {
    // Must come before the clearing below: in single mode, deselecting 5 while 3 is selected would
    // otherwise lose 3.
    if (isSelectedIndex(index) == selected)
        return;
    if (mode_ == Mode::Single)
        selected_.clear();
    if (selected)
        selected_.insert(index);
    else
        selected_.erase(index);
    fireStateChanged(this);
}

void ListSelectionModel::clearSelection() {
    if (selected_.empty())
        return;
    selected_.clear();
    fireStateChanged(this);
}

}  // namespace varnel
