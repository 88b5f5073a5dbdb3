#include "app/admin/search/SearchCriteria.h"

#include "app/admin/search/AdvancedSearchPanel.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

namespace {

enum Sense : int { kIs, kIsNot };

/// The line has no captions, so each of its inputs is named by its tool tip.
template <typename Input>
Input* addInput(Row& line, Reference<Input> const& input, std::string_view styleName, std::string name) {
    input->setStyleName(styleName);
    input->setToolTipText(std::move(name));
    line.add(input);
    return input;
}

}  // namespace

SearchCriteria::SearchCriteria(AdvancedSearchPanel& panel, KorFieldConfig const& config, bool first) {
    createAddRemoveButton(panel, first);
    createFieldSelector(config);
    createIsIsNotSelector();
    fieldSelected();
}

void SearchCriteria::createAddRemoveButton(AdvancedSearchPanel& panel, bool first) {
    Button* const button = addInput(*this, makeRef<Button>(first ? "+" : "-"), "AddRemoveButton",
                                    I18N::getText(first ? Text::AddAnotherCriteria : Text::RemoveThisCriteria));
    if (first)
        button->onAction([&panel] { panel.addCriteria(); });
    else
        button->onAction([&panel, this] { panel.removeCriteria(this); });
}

void SearchCriteria::createFieldSelector(KorFieldConfig const& config) {
    fieldSelector_ = addInput(*this, config.createFieldSelector(), "FieldSelector", "Field");
    fieldSelector_->setSelectedIndex(config.getDefaultSearchFieldIndex());
    fieldSelector_->onAction([this] { fieldSelected(); });
}

void SearchCriteria::createIsIsNotSelector() {
    std::string const& is = I18N::getText(Text::Is);
    std::string const& isNot = I18N::getText(Text::IsNot);
    auto const senses = makeRef<DefaultListModel>(ObjectList{makeRef<QelString>(is), makeRef<QelString>(isNot)});
    isIsNotSelector_ = addInput(*this, makeRef<SelectField>(senses), "IsOrNotSelector", is + " / " + isNot);
    isIsNotSelector_->setSelectedIndex(kIs);
}

void SearchCriteria::fieldSelected() {
    remove(std::exchange(opSelector_, nullptr));
    remove(std::exchange(value_, nullptr));
    if (KorField* const field = getField()) {
        createOpSelector(*field);
        createValueComponent(*field);
    }
}

void SearchCriteria::createOpSelector(KorField& field) {
    auto const matchers = makeRef<DefaultListModel>(field.getMatchers());
    opSelector_ = addInput(*this, makeRef<SelectField>(matchers), "OpSelector", "Comparison");
    opSelector_->setSelectedIndex(0);
}

void SearchCriteria::createValueComponent(KorField& field) {
    value_ = addInput(*this, field.createComponent(nullptr), "ValueComponent", I18N::getText(Text::Value));
}

KorField* SearchCriteria::getField() const {
    return static_cast<KorField*>(fieldSelector_->getSelectedItem());
}

Matcher* SearchCriteria::getMatcher() const {
    return opSelector_ ? static_cast<Matcher*>(opSelector_->getSelectedItem()) : nullptr;
}

bool SearchCriteria::isNegative() const {
    return isIsNotSelector_->getSelectedIndex() == kIsNot;
}

void SearchCriteria::applyTo(TableFilter& filter, DbObj& scratch) const {
    if (Matcher const* const matcher = getMatcher())
        getField()->addSearchTo(filter, *value_, *matcher, isNegative(), scratch);
}

}  // namespace varnel
