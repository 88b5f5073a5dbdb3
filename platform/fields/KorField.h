#pragma once

#include <cstdint>
#include <string>

#include "platform/fields/Matcher.h"
#include "platform/message/Message.h"

namespace varnel {

class ActionListenerSupport;
class ChangeListenerSupport;
class Component;
class DetailColumn;

/// What sets a field apart from the ordinary one, which is editable, readable and not a column at first.
namespace field {
enum : unsigned {
    plain = 0,
    column = 0x1,     ///< A table column until others are chosen.
    readOnly = 0x2,   ///< Forms only show it.
    technical = 0x4,  ///< Offered in no form, search or choice of columns.
    onDemand = 0x8,   ///< Not readable: a table asks for it only while it is a column.
    search = 0x10,    ///< The field that searches begin with.
};
}  // namespace field

inline constexpr int kNoGroup = -1;

struct FieldInfo {
    std::string name;  ///< What print templates call it, such as "u_username".
    std::string label;
    int group = kNoGroup;
    unsigned flags = field::plain;
    std::uint32_t handlerId = 0;  ///< Of the record type that it belongs to.
};

/// One field of a record class: copies its value to and from messages, words it, edits it and searches by it.
/// As a list entry it shows its label and stands for its id.
class KorField : public QelObject {
public:
    std::string_view getClass() const override { return "KorField"; }
    std::uint32_t toInt() const override { return id_; }
    std::string toString() const override { return info_.label; }

    /// The message key without its type tag.
    std::uint32_t getID() const { return id_; }
    std::string const& getName() const { return info_.name; }
    std::string const& getLabel() const { return info_.label; }
    int getGroup() const { return info_.group; }

    virtual bool isEditable() const { return !has(field::readOnly); }
    bool isReadable() const { return !has(field::onDemand); }
    /// Whether it is a table column by default.
    bool isVisible() const { return has(field::column); }
    bool isTechnical() const { return has(field::technical); }
    bool isDefaultSearchField() const { return has(field::search); }
    /// A secret's value is never shown, searched for or sorted by.
    virtual bool isSecret() const { return false; }
    virtual bool isText() const = 0;

    virtual std::string getStringValue(DbObj const& record) const = 0;
    /// Forgets whatever it has looked up in order to word values. Called before each table page and each form.
    virtual void refresh() {}

    virtual void updateMsg(DbObj const& record, oz::message& message) const = 0;
    /// A message without the field changes nothing.
    virtual void getValueFromMsg(DbObj& record, oz::message const& message) const = 0;

    /// Empty for a field that cannot be searched.
    virtual Matchers getMatchers() const = 0;
    virtual void addToFilter(TableFilter& filter, DbObj const& record, std::uint32_t comparison) const = 0;
    /// Adds the condition that a search's editor and one of the field's matchers make, if the editor holds a value.
    /// The value passes through `scratch`, a record of the type searched.
    virtual void addSearchTo(TableFilter& filter, Component const& editor, Matcher const& matcher, bool negate,
                             DbObj& scratch) const;

    /// The field's line in a form.
    virtual Reference<Component> createFormComponent(DetailColumn& column);
    Reference<Component> createReadOnlyComponent(DetailColumn const& column) const;
    /// An editor that shows the column's record and reports changes to the column. Without a column it is empty,
    /// which is what a search needs. The operations below take only editors made here.
    virtual Reference<Component> createComponent(DetailColumn* column) = 0;
    virtual void updateComponent(DbObj const& record, Component& editor) const = 0;
    /// False, with the record unchanged, while the editor holds no value.
    virtual bool getValueFromComp(DbObj& record, Component const& editor) const = 0;
    /// Puts the editor's value into the message, or takes the field out of it while the editor holds none.
    virtual void updateMsgFromComp(Component const& editor, oz::message& message) const = 0;

protected:
    KorField(FieldInfo info, std::uint32_t id);

    std::uint32_t getHandlerID() const { return info_.handlerId; }

    /// Fills a new editor from the column's record, and only then lets the column hear of its changes and of Enter.
    void connect(DetailColumn& column, Component& editor, ChangeListenerSupport& changes, ActionListenerSupport* enter);

private:
    bool has(unsigned flag) const { return (info_.flags & flag) != 0; }

    FieldInfo info_;
    std::uint32_t id_;
};

}  // namespace varnel
