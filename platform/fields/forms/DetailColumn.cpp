#include "platform/fields/forms/DetailColumn.h"

#include <algorithm>

#include "platform/fields/DataHandler.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {

DetailColumn::DetailColumn() : ungrouped_(addNew<Column>()) {
    ungrouped_->setStyleName("UngroupedFields");
}

DetailColumn::~DetailColumn() = default;

void DetailColumn::setData(DbObj* record) {
    record_ = record;
    changes_.clear();
    editors_.clear();
    for (auto const& line : std::exchange(lines_, {}))
        line.component->removeFromParent();

    if (record_)
        addFields(*record_->getFields());
    ungrouped_->setVisible(!ungrouped_->getChildren().empty());
    for (auto const& group : groups_)
        group->setVisible(!group->getChildren().empty());
}

void DetailColumn::updateReadOnlyFields(DbObj* record) {
    record_ = record;
    for (auto& [field, line] : lines_) {
        if (field->isEditable())
            continue;
        Reference<Component> const outdated = std::exchange(line, field->createFormComponent(*this));
        outdated->getParent()->add(line, outdated->getParent()->indexOf(outdated));
        outdated->removeFromParent();
    }
}

void DetailColumn::addFields(KorFieldConfig const& config) {
    std::vector<Component*> groups;
    int position = indexOf(ungrouped_);
    for (auto const& [title, expanded] : config.getGroups()) {
        FieldGroup* const group = createGroup(title, expanded);
        if (indexOf(group) != ++position)
            add(group, position);
        groups.push_back(group);
    }

    config.refreshFields();
    for (auto const& field : config.getFields()) {
        if (!isVisibleField(*field))
            continue;
        lines_.push_back({field, field->createFormComponent(*this)});
        int const group = field->getGroup();
        (group == kNoGroup ? ungrouped_ : groups[static_cast<std::size_t>(group)])->add(lines_.back().component);
    }
}

FieldGroup* DetailColumn::createGroup(std::string const& title, bool expanded) {
    auto const found = std::ranges::find(groups_, title, &FieldGroup::getTitle);
    FieldGroup* const group = found == groups_.end() ? groups_.emplace_back(addNew<FieldGroup>(title)) : *found;
    if (expanded)
        group->setExpanded(true);
    return group;
}

DataHandler* DetailColumn::getHandler() const {
    return record_ ? record_->getHandler() : nullptr;
}

oz::message DetailColumn::getValues() const {
    oz::message values;
    for (auto const& [field, component] : editors_)
        field->updateMsgFromComp(*component, values);
    return values;
}

std::string DetailColumn::store() {
    if (!validate())
        return toolkitText(ToolkitText::Invalid);
    // A listener of the handler may give the column another record before the call returns.
    oz::message const fields = record_->isNew() ? getValues() : changes_;
    std::string error =
        record_->isNew() ? getHandler()->addObj(fields) : getHandler()->setObj(record_->getId(), fields);
    if (error.empty())
        changes_.clear();
    return error;
}

}  // namespace varnel
