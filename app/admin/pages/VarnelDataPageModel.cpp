#include "app/admin/pages/VarnelDataPageModel.h"

#include "app/admin/editors/VarnelDetailForm.h"
#include "app/admin/menus/VarnelMenuModel.h"
#include "app/admin/tables/DataTable.h"
#include "app/core/access/AccessController.h"
#include "app/core/frame/MenuCounter.h"
#include "app/core/handlers/VarnelHandler.h"
#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Strings.h"
#include "platform/base/Trace.h"
#include "platform/base/ValueTexts.h"
#include "platform/fields/table/KorTable.h"
#include "platform/message/Error.h"
#include "platform/toolkit/menu/MenuBarPane.h"

namespace varnel {

VarnelDataPageModel::VarnelDataPageModel(VarnelHandler* handler, DataPage const& page)
    : page_(page), handler_(handler) {
    getPellam().reg(this, "VarnelDataPageModel");
}

VarnelDataPageModel::~VarnelDataPageModel() = default;

std::string VarnelDataPageModel::getName() const {
    return I18N::getText(page_.name);
}

std::string VarnelDataPageModel::getShortName() const {
    return I18N::getText(page_.shortName);
}

std::string VarnelDataPageModel::getFormTitle() const {
    return I18N::getText(page_.formTitle);
}

std::uint32_t VarnelDataPageModel::getHandlerID() const {
    return handler_->getID();
}

KorFieldConfig* VarnelDataPageModel::getFieldConfig() const {
    DbObj const* const prototype = handler_->getDummy();
    return prototype ? prototype->getFields() : nullptr;
}

Reference<Component> VarnelDataPageModel::render() {
    tdout("{}::render()", getClass());
    VarnelTableModel& rows = *getDataTable()->getModel();
    rows.refreshAllRows();
    // The menu is drawn before the table, and is to show this count.
    if (isActiveObjModel())
        rows.load();
    return dataTable_;
}

void VarnelDataPageModel::cleanup() {
    dataTable_ = nullptr;
    detailForm_ = nullptr;
}

VarnelMenuModel* VarnelDataPageModel::getMenuModel() {
    if (!menuModel_)
        menuModel_ = page_.createMenuModel();
    return menuModel_;
}

Reference<VarnelTableFilter> VarnelDataPageModel::createBaseFilter() const {
    return page_.activeFlag ? makeRef<VarnelTableFilter>(*page_.activeFlag, true) : nullptr;
}

VarnelTableFilter* VarnelDataPageModel::getBaseFilter() {
    if (!baseFilter_)
        baseFilter_ = createBaseFilter();
    return baseFilter_;
}

void VarnelDataPageModel::setBaseFilter(VarnelTableFilter* filter) {
    baseFilter_ = filter;
}

DataTable* VarnelDataPageModel::getDataTable() {
    if (dataTable_)
        return dataTable_;
    dataTable_ = createDataTable(true, nullptr);
    dataTable_->getModel()->onCount([id = getID()](std::uint32_t count) {
        if (MenuCounter* const counter = AccessController::getActive()->getCounter(id))
            counter->showCount(count);
    });
    return dataTable_;
}

Reference<DataTable> VarnelDataPageModel::createDataTable(bool listen, VarnelTableFilter* extraFilter) {
    tdout("{}::createDataTable({})", getClass(), listen);
    getMenuModel()->init();
    auto const menuBar = makeRef<MenuBarPane>(menuModel_);
    KorFieldConfig* const config = getFieldConfig();
    auto table = makeRef<DataTable>(getHandlerID(), config, menuBar, this, getBaseFilter(), extraFilter, true);
    menuBar->addMenuSelectListener(page_.createMenuListener(*this, *table));
    if (listen) {
        handler_->addObjChangeListener(table->getModel());
        config->addChangeListener(table->getModel());
    }
    return table;
}

Reference<VarnelDetailForm> VarnelDataPageModel::createDetailForm() {
    return makeRef<VarnelDetailForm>();
}

VarnelDetailForm& VarnelDataPageModel::getDetailForm() {
    if (!detailForm_) {
        detailForm_ = createDetailForm();
        detailForm_->setStyleName(replaceChar(getName(), ' ', '-') + "DetailForm");
        tdout("form style = [{}]", detailForm_->getStyleName());
        detailForm_->setTitle(getFormTitle());
    }
    return *detailForm_;
}

bool VarnelDataPageModel::showDetailForm(std::uint32_t id) {
    oz::message const record = id == kNoId ? oz::message() : VarnelStore::getActive()->getObj(getHandlerID(), id);
    if (oz::isError(record)) {
        showFailure(Text::OperationFailed, oz::getError(record));
        return false;
    }
    getDetailForm().fillWithData(handler_->createObj(record));
    getDetailForm().show();
    return true;
}

void VarnelDataPageModel::showObjectAddForm() {
    showDetailForm(kNoId);
}

void VarnelDataPageModel::actionPerformed(ActionEvent const& event) {
    std::uint32_t const id = str2u(event.command).value_or(0);
    if (id != 0 && !showDetailForm(id))
        static_cast<KorTable*>(event.source)->getModel().invalidate();
}

}  // namespace varnel
