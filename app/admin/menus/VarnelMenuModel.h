#pragma once

#include <span>
#include <variant>

#include "app/texts/Dictionary.h"
#include "platform/toolkit/menu/MenuModel.h"

namespace varnel {

class AccessController;

/// A menu entry that stands for an `actionCode`.
class ActionOptionModel : public OptionModel {
public:
    ActionOptionModel(int id, std::uint32_t action, std::string text, std::string confirmation = {})
        : OptionModel(id, std::move(text), std::move(confirmation)), action_(action) {}

    std::string_view getClass() const override { return "ActionOptionModel"; }
    std::uint32_t getAction() const { return action_; }

private:
    std::uint32_t action_;
};

/// One row of a page's menu table.
struct MenuEntry {
    Text group;
    Text text;
    std::uint32_t operation;
    /// What is asked first, if anything. A question that the dictionary lacks is given in English.
    std::variant<std::string_view, Text> question = {};
};

/// The menu of a data page, and each of its groups. It offers only what the session may do.
class VarnelMenuModel : public MenuModel {
public:
    /// An empty group.
    VarnelMenuModel(int id, std::string text) : MenuModel(id, std::move(text)) {}

    std::string_view getClass() const override { return "VarnelMenuModel"; }

    /// Builds the groups, the first time only. One without entries is left out.
    void init();

    using MenuModel::addItem;
    /// Appends the entry unless the controller refuses its action. A null controller refuses nothing.
    void addItem(ActionOptionModel* item, AccessController const* controller);

    // Each builds one group anew, in its place.
    void reloadExtendModel();
    void reloadGenModel();

protected:
    /// A page's menu, whose actions are the entries' operations on `type`. The entries must outlive it.
    VarnelMenuModel(std::uint32_t type, std::span<MenuEntry const> entries) : type_(type), entries_(entries) {}

    virtual void createListeners() {}
    virtual Reference<VarnelMenuModel> createMenuExtend(AccessController const*) { return nullptr; }
    virtual Reference<VarnelMenuModel> createMenuGen(AccessController const*) { return nullptr; }

    /// Entries are numbered across the groups, and no number is used twice.
    Reference<ActionOptionModel> createEntry(std::uint32_t operation, std::string text, std::string question = {});

private:
    Reference<VarnelMenuModel> createGroup(Text title, AccessController const* controller);
    void addGroup(VarnelMenuModel* group, int index = -1);
    void replaceGroup(Reference<VarnelMenuModel>& group, VarnelMenuModel* replacement);

    std::uint32_t type_ = 0;
    std::span<MenuEntry const> entries_;
    bool initialised_ = false;
    int lastEntryId_ = 0;
    Reference<VarnelMenuModel> extendGroup_;
    Reference<VarnelMenuModel> generateGroup_;
};

}  // namespace varnel
