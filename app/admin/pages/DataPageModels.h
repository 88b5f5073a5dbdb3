#pragma once

#include "app/admin/pages/VarnelDataPageModel.h"

namespace varnel {

// The administrator's data pages. What each consists of is a row of the table in DataPageModels.cpp. A `getActive`
// gives the page of the session being served, and null when that has none.

class RouterPageModel : public VarnelDataPageModel {
public:
    explicit RouterPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "RouterPageModel"; }
    static RouterPageModel* getActive();
};

class UserPageModel : public VarnelDataPageModel {
public:
    explicit UserPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "UserPageModel"; }
    static UserPageModel* getActive();

    void showBatchAddForm() override;

protected:
    using VarnelDataPageModel::VarnelDataPageModel;

    Reference<VarnelDetailForm> createDetailForm() override;
};

class ActiveUserPageModel : public UserPageModel {
public:
    explicit ActiveUserPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "ActiveUserPageModel"; }
};

class SessionPageModel : public VarnelDataPageModel {
public:
    explicit SessionPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "SessionPageModel"; }
};

class ActiveSessionPageModel : public VarnelDataPageModel {
public:
    explicit ActiveSessionPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "ActiveSessionPageModel"; }
};

class CustomerPageModel : public VarnelDataPageModel {
public:
    explicit CustomerPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "CustomerPageModel"; }
    static CustomerPageModel* getActive();
};

class LogPageModel : public VarnelDataPageModel {
public:
    explicit LogPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "LogPageModel"; }
};

class PaymentPageModel : public VarnelDataPageModel {
public:
    explicit PaymentPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "PaymentPageModel"; }
};

/// Its table is a tab of the profiles page.
class LimitationPageModel : public VarnelDataPageModel {
public:
    explicit LimitationPageModel(VarnelHandler* handler);
    std::string_view getClass() const override { return "LimitationPageModel"; }
    static LimitationPageModel* getActive();

    bool isVisibleInMenu() const override { return false; }
};

}  // namespace varnel
