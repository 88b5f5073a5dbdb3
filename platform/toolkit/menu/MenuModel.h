#pragma once

#include <string>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

/// An entry or a group of a menu.
class ItemModel : public QelObject {
public:
    int getId() const { return id_; }
    std::string const& getText() const { return text_; }
    virtual bool isMenu() const = 0;

protected:
    ItemModel(int id, std::string text) : id_(id), text_(std::move(text)) {}

private:
    int id_;
    std::string text_;
};

/// An entry. With a confirmation text, choosing it first asks that question.
class OptionModel : public ItemModel {
public:
    OptionModel(int id, std::string text, std::string confirmation = {})
        : ItemModel(id, std::move(text)), confirmation_(std::move(confirmation)) {}

    std::string_view getClass() const override { return "OptionModel"; }
    bool isMenu() const override { return false; }
    std::string const& getConfirmMsg() const { return confirmation_; }

private:
    std::string confirmation_;
};

/// A menu bar's groups, or one group's entries. Adding or removing an item fires a change event.
class MenuModel : public ItemModel, public ChangeListenerSupport {
public:
    explicit MenuModel(int id = 0, std::string text = {}) : ItemModel(id, std::move(text)) {}

    std::string_view getClass() const override { return "MenuModel"; }
    bool isMenu() const override { return true; }

    /// Inserts at `index`; -1 appends.
    void addItem(ItemModel* item, int index = -1);
    void removeItem(ItemModel* item);
    int indexOf(ItemModel const* item) const;
    ItemModel* getItem(int index) const;
    int getItemCount() const { return static_cast<int>(items_.size()); }

private:
    std::vector<Reference<ItemModel>> items_;
};

}  // namespace varnel
