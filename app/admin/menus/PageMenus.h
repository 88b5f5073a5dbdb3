#pragma once

#include "app/admin/menus/VarnelMenuModel.h"
#include "app/core/events/ObjChangeListener.h"

namespace varnel {

// The menus of the data pages. Their entries are the tables in PageMenus.cpp.

/// Also lists the print templates, and follows their changes.
class UserMenuModel : public VarnelMenuModel, public ObjChangeListener {
public:
    UserMenuModel();
    std::string_view getClass() const override { return "UserMenuModel"; }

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
    std::string_view getClass() const override { return "SessionMenuModel"; }
};

struct ActiveSessionMenuModel : VarnelMenuModel {
    ActiveSessionMenuModel();
    std::string_view getClass() const override { return "ActiveSessionMenuModel"; }
};

struct CustomerMenuModel : VarnelMenuModel {
    CustomerMenuModel();
    std::string_view getClass() const override { return "CustomerMenuModel"; }
};

struct RouterMenuModel : VarnelMenuModel {
    RouterMenuModel();
    std::string_view getClass() const override { return "RouterMenuModel"; }
};

struct LogMenuModel : VarnelMenuModel {
    LogMenuModel();
    std::string_view getClass() const override { return "LogMenuModel"; }
};

struct LimitationMenuModel : VarnelMenuModel {
    LimitationMenuModel();
    std::string_view getClass() const override { return "LimitationMenuModel"; }
};

struct PaymentMenuModel : VarnelMenuModel {
    PaymentMenuModel();
    std::string_view getClass() const override { return "PaymentMenuModel"; }
};

struct CustSettingMenuModel : VarnelMenuModel {
    CustSettingMenuModel();
    std::string_view getClass() const override { return "CustSettingMenuModel"; }
};

struct TimeTrafficMenuModel : VarnelMenuModel {
    TimeTrafficMenuModel();
    std::string_view getClass() const override { return "TimeTrafficMenuModel"; }
};

}  // namespace varnel
