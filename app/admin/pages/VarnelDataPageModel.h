#pragma once

#include <memory>
#include <optional>

#include "app/admin/pages/PageModel.h"
#include "app/texts/Dictionary.h"
#include "platform/message/Message.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class DataTable;
class MenuSelectListener;
class VarnelDataPageModel;
class VarnelDetailForm;
class VarnelHandler;
class VarnelMenuModel;
class VarnelTableFilter;

/// What sets one data page apart from the others.
struct DataPage {
    std::uint32_t id;
    Text name;
    Text shortName;
    Text formTitle;
    Reference<VarnelMenuModel> (*createMenuModel)();
    std::unique_ptr<MenuSelectListener> (*createMenuListener)(VarnelDataPageModel&, DataTable&);
    /// For a page that lists only what is active: the field that says so.
    std::optional<oz::bool_id> activeFlag = {};
};

/// A page that lists one handler's records under a menu of actions, and opens a form on the one that is clicked.
class VarnelDataPageModel : public PageModel, public ActionListener {
public:
    ~VarnelDataPageModel() override;

    std::string_view getClass() const override { return "VarnelDataPageModel"; }
    std::uint32_t getID() const override { return page_.id; }
    std::string getName() const override;
    std::string getShortName() const override;
    KorFieldConfig* getFieldConfig() const override;
    bool isDataPageModel() const override { return true; }
    bool isActiveObjModel() const override { return page_.activeFlag.has_value(); }
    /// The same table at each visit, with its page, order, search and selection. Its rows are read anew, since what
    /// the routers report changes them unannounced.
    Reference<Component> render() override;
    void cleanup() override;

    VarnelHandler& getHandler() const { return *handler_; }
    std::uint32_t getHandlerID() const;
    std::string getFormTitle() const;
    VarnelMenuModel* getMenuModel();

    /// What every list and count of the page is restricted to; null for nothing.
    VarnelTableFilter* getBaseFilter();
    /// For the tables created from now on. Null brings back the page's own.
    void setBaseFilter(VarnelTableFilter* filter);

    /// The page's own table, built on first use.
    DataTable* getDataTable();
    /// A further table with the page's menu and form, which must not outlive the page. With `listen` it follows
    /// changes of the records and of the columns.
    Reference<DataTable> createDataTable(bool listen, VarnelTableFilter* extraFilter);

    /// Opens the form on a record, or for `kNoId` on a new one. False, with the reason shown, when it cannot be read.
    bool showDetailForm(std::uint32_t id);
    void showObjectAddForm();
    virtual void showBatchAddForm() {}

    /// A row was clicked.
    void actionPerformed(ActionEvent const& event) override;

protected:
    /// The description must outlive the page.
    VarnelDataPageModel(VarnelHandler* handler, DataPage const& page);

    virtual Reference<VarnelDetailForm> createDetailForm();

private:
    Reference<VarnelTableFilter> createBaseFilter() const;
    VarnelDetailForm& getDetailForm();

    DataPage const& page_;
    Reference<VarnelHandler> handler_;
    Reference<DataTable> dataTable_;
    Reference<VarnelMenuModel> menuModel_;
    Reference<VarnelDetailForm> detailForm_;
    Reference<VarnelTableFilter> baseFilter_;
};

}  // namespace varnel
