#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/fields/DbObj.h"
#include "platform/fields/KorField.h"
#include "platform/fields/TableFilter.h"

namespace varnel {

/// Where a record keeps a value: in a member, or in a member of a member.
template <typename Value>
class RecordMember {
public:
    template <std::derived_from<DbObj> Record>
    RecordMember(Value Record::*member)
        : find_([member](DbObj& record) -> Value& { return static_cast<Record&>(record).*member; }) {}

    template <std::derived_from<DbObj> Record, typename Part>
    RecordMember(Part Record::*part, Value Part::*member)
        : find_([part, member](DbObj& record) -> Value& { return static_cast<Record&>(record).*part.*member; }) {}

    Value& of(DbObj& record) const { return find_(record); }
    Value const& of(DbObj const& record) const { return find_(const_cast<DbObj&>(record)); }

private:
    std::function<Value&(DbObj&)> find_;
};

/// A field of one value type, which its key names. A type that derives from it says how the value is worded and edited.
template <typename KeyType>
class KorValueField : public KorField {
public:
    using Key = KeyType;
    using Value = typename Key::value_type;
    using Member = RecordMember<Value>;

    struct Description {
        FieldInfo info;
        Key key;
        Member member;
    };

    explicit KorValueField(Description description)
        : KorField(std::move(description.info), description.key.id), member_(std::move(description.member)) {}

    virtual std::string stringValueOf(Value const& value) const = 0;

    bool isText() const final { return std::same_as<Value, std::string>; }
    std::string getStringValue(DbObj const& record) const final { return stringValueOf(member_.of(record)); }
    Matchers getMatchers() const override { return isText() ? textMatchers() : orderMatchers(); }

    void updateMsg(DbObj const& record, oz::message& message) const final { message.insert(key(), member_.of(record)); }

    void getValueFromMsg(DbObj& record, oz::message const& message) const final {
        if (message.has(key()))
            member_.of(record) = message.get(key());
    }

    void addToFilter(TableFilter& filter, DbObj const& record, std::uint32_t comparison) const final {
        filter.add(key(), member_.of(record), comparison);
    }

    void updateComponent(DbObj const& record, Component& editor) const final { show(member_.of(record), editor); }

    bool getValueFromComp(DbObj& record, Component const& editor) const final {
        std::optional<Value> value = valueIn(editor);
        if (!value)
            return false;
        member_.of(record) = std::move(*value);
        return true;
    }

    void updateMsgFromComp(Component const& editor, oz::message& message) const final {
        if (std::optional<Value> value = valueIn(editor))
            message.insert(key(), std::move(*value));
        else
            message.remove(key());
    }

protected:
    virtual void show(Value const& value, Component& editor) const = 0;
    /// Nothing while the editor's input is invalid, or says nothing.
    virtual std::optional<Value> valueIn(Component const& editor) const = 0;

private:
    Key key() const { return Key(getID()); }

    Member member_;
};

using Kor32BitField = KorValueField<oz::u32_id>;
using KorStringField = KorValueField<oz::string_id>;

/// A field whose editor deals in the value itself: it has `setValue` and `getValue`, fires change events, and takes
/// Enter as an action.
template <typename Key, typename Editor>
class KorEditorField : public KorValueField<Key> {
public:
    using typename KorValueField<Key>::Value;
    using KorValueField<Key>::KorValueField;

    Reference<Component> createComponent(DetailColumn* column) override {
        Reference<Editor> const editor = createEditor();
        if (column)
            this->connect(*column, *editor, *editor, editor.get());
        return editor;
    }

protected:
    virtual Reference<Editor> createEditor() const = 0;

    void show(Value const& value, Component& editor) const override { static_cast<Editor&>(editor).setValue(value); }

    std::optional<Value> valueIn(Component const& editor) const override {
        return static_cast<Editor const&>(editor).getValue();
    }
};

}  // namespace varnel
