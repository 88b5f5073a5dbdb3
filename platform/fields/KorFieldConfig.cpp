#include "platform/fields/KorFieldConfig.h"

#include <algorithm>

#include "platform/fields/DataHandler.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

FieldInfo KorFieldConfig::Rows::describe(std::string_view name, std::string label, unsigned flags) const {
    if (!config_.editable_)
        flags |= field::readOnly;
    return {std::string(name), std::move(label), group_, flags | flags_, config_.handler_->getID()};
}

int KorFieldConfig::addGroup(std::string title) {
    groups_.push_back({std::move(title)});
    return static_cast<int>(groups_.size()) - 1;
}

void KorFieldConfig::setExpandedGroup(int group) {
    groups_[static_cast<std::size_t>(group)].expanded = true;
}

void KorFieldConfig::addField(KorField* field) {
    fields_.emplace_back(field);
    if (field->isVisible())
        defaults_.emplace_back(field);
}

void KorFieldConfig::clear() {
    groups_.clear();
    fields_.clear();
    defaults_.clear();
    chosen_.clear();
    announce();
}

void KorFieldConfig::commitTransaction() {
    inTransaction_ = false;
    announce();
}

void KorFieldConfig::announce() {
    if (!inTransaction_)
        fireStateChanged(this);
}

KorField* KorFieldConfig::getField(std::uint32_t id) const {
    auto const found = std::ranges::find(fields_, id, &KorField::getID);
    return found == fields_.end() ? nullptr : found->get();
}

void KorFieldConfig::refreshFields() const {
    for (auto const& field : fields_)
        field->refresh();
}

void KorFieldConfig::setVisibleIDs(std::vector<std::uint32_t> const& ids) {
    std::vector<Reference<KorField>> chosen;
    for (std::uint32_t const id : ids) {
        KorField* const field = getField(id);
        if (field && std::ranges::find(chosen, id, &KorField::getID) == chosen.end())
            chosen.emplace_back(field);
    }
    if (chosen == chosen_)
        return;
    chosen_ = std::move(chosen);
    announce();
}

std::uint32_t KorFieldConfig::getVisibleColumnID(int column) const {
    auto const& columns = getVisibleFields();
    auto const index = static_cast<std::size_t>(column);
    return index < columns.size() ? columns[index]->getID() : kNoId;
}

std::vector<Reference<KorField>> KorFieldConfig::getSearchableFields() const {
    auto fields = fields_;
    std::erase_if(fields, [](KorField const* field) {
        return field->isTechnical() || field->getLabel().empty() || field->getMatchers().empty();
    });
    return fields;
}

Reference<SelectField> KorFieldConfig::createFieldSelector() const {
    return makeRef<SelectField>(makeRef<DefaultListModel>(getSearchableFields()));
}

int KorFieldConfig::getDefaultSearchFieldIndex() const {
    auto const fields = getSearchableFields();
    if (fields.empty())
        return -1;
    auto const found = std::ranges::find_if(fields, &KorField::isDefaultSearchField);
    return found == fields.end() ? 0 : static_cast<int>(found - fields.begin());
}

std::uint32_t KorFieldConfig::getQuickSearchKey() const {
    std::uint32_t key = kNoId;
    for (auto const& field : getSearchableFields()) {
        if (field->isText() && (key == kNoId || field->isDefaultSearchField()))
            key = field->getID();
    }
    return key;
}

}  // namespace varnel
