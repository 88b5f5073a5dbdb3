#include "platform/toolkit/menu/MenuModel.h"

#include <algorithm>

namespace varnel {

void MenuModel::addItem(ItemModel* item, int index) {
    if (!item)
        return;
    items_.emplace(getItem(index) ? items_.begin() + index : items_.end(), item);
    fireStateChanged(this);
}

void MenuModel::removeItem(ItemModel* item) {
    int const index = indexOf(item);
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    fireStateChanged(this);
}

int MenuModel::indexOf(ItemModel const* item) const {
    auto const position = std::find(items_.begin(), items_.end(), item);
    return position == items_.end() ? -1 : static_cast<int>(position - items_.begin());
}

ItemModel* MenuModel::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? items_[index].get() : nullptr;
}

}  // namespace varnel
