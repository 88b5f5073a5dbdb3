#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fields/KorField.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class DataHandler;
class SelectField;

/// Words a label of a field table. An application overloads it for its own kind of text id.
inline std::string fieldLabel(std::string_view text) {
    return std::string(text);
}

/// The fields of one record class, their groups, and which of them are table columns. A change of the columns is a
/// change event.
class KorFieldConfig : public QelObject, public ChangeListenerSupport {
public:
    enum class Fold { Collapsed, Expanded };

    struct Group {
        std::string title;
        bool expanded = false;
    };

    /// Adds fields to one group, a row of the table to a call:
    ///
    ///     fields.group(Text::Limits, Expanded)
    ///         .add<KorByteField>("l_upload", key::limitation::upload, Text::Upload, &Limitation::upload_)
    class Rows {
    public:
        /// `flags` are those of `varnel::field`; `extra` is whatever else the type's constructor takes.
        template <typename Field, typename Label, typename... Extra>
        Rows& add(std::string_view name, typename Field::Key key, Label const& label, typename Field::Member member,
                  unsigned flags = field::plain, Extra&&... extra) {
            typename Field::Description description{describe(name, fieldLabel(label), flags), key, std::move(member)};
            config_.addField(makeRef<Field>(std::move(description), std::forward<Extra>(extra)...));
            return *this;
        }

    private:
        friend class KorFieldConfig;

        Rows(KorFieldConfig& config, int group, unsigned flags) : config_(config), group_(group), flags_(flags) {}
        FieldInfo describe(std::string_view name, std::string label, unsigned flags) const;

        KorFieldConfig& config_;
        int group_;
        unsigned flags_;
    };

    explicit KorFieldConfig(DataHandler* handler) : handler_(handler) {}

    std::string_view getClass() const override { return "KorFieldConfig"; }
    DataHandler* getHandler() const { return handler_; }

    /// While this is off, every field that a table adds is read-only. On at first.
    void setEditable(bool editable) { editable_ = editable; }

    /// Appends a group. Each of its fields gets `flags` beside its own.
    template <typename Label>
    Rows group(Label const& title, Fold fold = Fold::Collapsed, unsigned flags = field::plain) {
        int const group = addGroup(fieldLabel(title));
        if (fold == Fold::Expanded)
            setExpandedGroup(group);
        return {*this, group, flags};
    }
    Rows ungrouped(unsigned flags = field::plain) { return {*this, kNoGroup, flags}; }

    /// Returns the group's number.
    int addGroup(std::string title);
    void setExpandedGroup(int group);
    void addField(KorField* field);
    void clear();

    /// Whatever happens between the two is one change event.
    void startTransaction() { inTransaction_ = true; }
    void commitTransaction();

    std::vector<Group> const& getGroups() const { return groups_; }
    std::vector<Reference<KorField>> const& getFields() const { return fields_; }
    /// Null when no field has this id.
    KorField* getField(std::uint32_t id) const;
    /// Has every field forget what it has looked up.
    void refreshFields() const;

    /// Chooses the table columns and their order. Unknown and repeated ids are passed over; when none is left, the
    /// default columns hold.
    void setVisibleIDs(std::vector<std::uint32_t> const& ids);
    std::vector<Reference<KorField>> const& getVisibleFields() const { return chosen_.empty() ? defaults_ : chosen_; }
    /// `kNoId` outside the columns.
    std::uint32_t getVisibleColumnID(int column) const;

    /// The fields that can be searched, as a list whose entries are `KorField`s.
    Reference<SelectField> createFieldSelector() const;
    /// The entry of that list to begin with; -1 when it is empty.
    int getDefaultSearchFieldIndex() const;
    /// The id of the text field that a quick search looks in, or `kNoId`.
    std::uint32_t getQuickSearchKey() const;

private:
    std::vector<Reference<KorField>> getSearchableFields() const;
    void announce();

    DataHandler* handler_;
    std::vector<Group> groups_;
    std::vector<Reference<KorField>> fields_;
    std::vector<Reference<KorField>> defaults_;
    std::vector<Reference<KorField>> chosen_;
    bool editable_ = true;
    bool inTransaction_ = false;
};

}  // namespace varnel
