#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

using ObjectList = std::vector<Reference<QelObject>>;

/// The entries of a list, each shown by its `toString()`. Any change of them fires a change event.
class ListModel : public QelObject, public ChangeListenerSupport {
public:
    virtual int size() const = 0;
    /// Null outside the list.
    virtual QelObject* get(int index) const = 0;

    /// The index of the first entry whose `toInt()` is `id`, or -1.
    int indexOfIntId(std::uint32_t id) const;
};

class DefaultListModel : public ListModel {
public:
    DefaultListModel() = default;
    template <typename T>
    explicit DefaultListModel(std::vector<Reference<T>> const& items) : items_(items.begin(), items.end()) {}

    std::string_view getClass() const override { return "DefaultListModel"; }
    int size() const override { return static_cast<int>(items_.size()); }
    QelObject* get(int index) const override;

    void add(QelObject* item);
    /// Replaces an entry; the same one again has it redrawn.
    void set(int index, QelObject* item);
    void removeAt(int index);
    void setItems(ObjectList items);
    ObjectList const& getItems() const { return items_; }

private:
    bool contains(int index) const { return index >= 0 && index < std::ssize(items_); }

    ObjectList items_;
};

}  // namespace varnel
