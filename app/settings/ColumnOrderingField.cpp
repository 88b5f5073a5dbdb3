/*
 * Lets the user pick a table and move its fields between a hidden and a visible list. A change of
 * table first keeps the old one's arrangement in `edited_`, then loads the new one, from its edit
 * if there is one, else from the page's configuration. `save` takes in the table on show before it
 * fires the event, so `getEditedLists` is complete when the listener runs.
 */
#include "app/settings/ColumnOrderingField.h"

#include <algorithm>

#include "app/admin/pages/PageModel.h"
#include "app/core/frame/PagePickers.h"
#include "app/texts/I18N.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/lists/OrderingList.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

ColumnOrderingField::ColumnOrderingField() {
    Column& picker = *addNew<Column>();
    picker.addNew<SimpleLabel>(I18N::getText(Text::Table))->setFont(Font::Bold);
    tables_ = picker.addNew<ModelListBox>(/*dataOnly=*/true, /*menuVisibleOnly=*/false, /*withActiveObjModels=*/false);
    tables_->onAction([this] { reloadOrderingList(); });
    if (!tables_->getSelectedItem())
        tables_->setSelectedIndex(0);

    ordering_ = addNew<OrderingList>(I18N::getText(Text::Hidden), I18N::getText(Text::Visible));
    loadValues();
}

void ColumnOrderingField::save() {
    saveCurrentTable();
    fireStateChanged(this);
}

ColumnMap ColumnOrderingField::getEditedLists() const {
    ColumnMap columns;
    // A table whose columns are all hidden still gets an entry, with an empty list.
    for (auto const& [tableId, fields] : edited_)
        std::ranges::transform(fields, std::back_inserter(columns[tableId]), &QelObject::toInt);
    return columns;
}

void ColumnOrderingField::reloadOrderingList() {
    // `page_` still names the old table here, though the selection has moved on. Loading first
    // would replace its lists before they are kept.
    saveCurrentTable();
    loadValues();
}

/// A table that was only looked at goes on following its default columns.
void ColumnOrderingField::saveCurrentTable() {
    if (page_ && ordering_->getResultList() != getVisibleFields())
        edited_[page_->getID()] = ordering_->getResultList();
}

ObjectList ColumnOrderingField::getVisibleFields() const {
    if (auto const edited = edited_.find(page_->getID()); edited != edited_.end())
        return edited->second;
    auto const& fields = page_->getFieldConfig()->getVisibleFields();
    return {fields.begin(), fields.end()};
}

void ColumnOrderingField::loadValues() {
    page_ = static_cast<PageModel const*>(tables_->getSelectedItem());
    if (!page_)
        return;

    ObjectList const visible = getVisibleFields();
    ObjectList hidden;
    // Technical fields are not offered at all: of the fields 1 to 4, with 3 and 1 visible and 4
    // technical, just 2 is hidden.
    for (auto const& field : page_->getFieldConfig()->getFields()) {
        if (!field->isTechnical() && std::ranges::count(visible, field->getID(), &QelObject::toInt) == 0)
            hidden.emplace_back(field);
    }
    ordering_->setDefaultList(hidden);
    ordering_->setResultList(visible);
}

}  // namespace varnel
