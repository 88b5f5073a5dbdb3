#pragma once

#include "app/admin/menus/VarnelMenuModel.h"
#include "app/core/events/ObjChangeListener.h"

namespace varnel {

// The menus of the data pages. Their entries are the tables in PageMenus.cpp.

/// Also lists the print templates, and follows their changes.
class UserMenuModel : public VarnelMenuModel, public ObjChangeListener {
public:
    UserMenuModel();

    void objsAdded(ObjChangeEvent const&) override { reloadGenModel(); }
    void objsChanged(ObjChangeEvent const&) override { reloadGenModel(); }
    void objsRemoved(ObjChangeEvent const&) override { reloadGenModel(); }
    void dependantObjsChanged(ObjChangeEvent const&) override;

protected:
    void createListeners() override;
    Reference<VarnelMenuModel> createMenuGen(AccessController const* controller) override;
};

struct SessionMenuModel : VarnelMenuModel {
    SessionMenuModel();
};

struct ActiveSessionMenuModel : VarnelMenuModel {
    ActiveSessionMenuModel();
};

struct CustomerMenuModel : VarnelMenuModel {
    CustomerMenuModel();
};

struct RouterMenuModel : VarnelMenuModel {
    RouterMenuModel();
};

struct LogMenuModel : VarnelMenuModel {
    LogMenuModel();
};

struct LimitationMenuModel : VarnelMenuModel {
    LimitationMenuModel();
};

struct PaymentMenuModel : VarnelMenuModel {
    PaymentMenuModel();
};

struct CustSettingMenuModel : VarnelMenuModel {
    CustSettingMenuModel();
};

struct TimeTrafficMenuModel : VarnelMenuModel {
    TimeTrafficMenuModel();
};

}  // namespace varnel
