#pragma once

#include "app/admin/actions/MultiObjActionListener.h"
#include "app/core/access/Actions.h"

namespace varnel {

/// Carries out these operations on one type.
template <std::uint32_t Type, std::uint32_t... Operations>
class PageActionListener : public MultiObjActionListener {
public:
    PageActionListener(VarnelDataPageModel& page, DataTable& table)
        : MultiObjActionListener(page, table, Type, (Operations | ...)) {}
};

using MultiUserActionListener =
    PageActionListener<page::users, operation::add, operation::batchAdd, operation::disable, operation::enable,
                       operation::change, operation::remove, operation::resetCounters, operation::generate>;
using MultiSessionActionListener = PageActionListener<page::sessions, operation::remove>;
using MultiActSessActionListener = PageActionListener<page::activeSessions, operation::close, operation::remove>;
using MultiCustomerActionListener =
    PageActionListener<page::customers, operation::add, operation::disable, operation::enable, operation::remove>;
using MultiRouterActionListener = PageActionListener<page::routers, operation::add, operation::disable,
                                                     operation::enable, operation::remove, operation::resetCounters>;
using MultiLogActionListener = PageActionListener<page::logs, operation::remove, operation::removeAll>;
using MultiLimitationActionListener = PageActionListener<page::limitations, operation::add, operation::remove>;
using MultiPaymentActionListener = PageActionListener<page::payments, operation::remove>;
using MultiCustSettingActionListener = PageActionListener<handler::settings, operation::add>;
using MultiTimeTrafficActionListener = PageActionListener<handler::timeTraffic, operation::add, operation::remove>;

}  // namespace varnel
