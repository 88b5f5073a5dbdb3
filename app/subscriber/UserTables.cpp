#include "app/subscriber/UserTables.h"

#include "app/admin/tables/DataTable.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/SessionHandler.h"

namespace varnel {

UserTable::UserTable(VarnelHandler const& handler, std::string_view styleName) {
    auto const own = makeRef<VarnelTableFilter>(key::userId, VarnelStore::getActive()->getUserID());
    table_ = addNew<DataTable>(handler.getID(), handler.getDummy()->getFields(), nullptr, nullptr, own, nullptr, false);
    table_->setStyleName(styleName);
    table_->getTable().setStacking(true);
    table_->getModel()->listNewestFirst();
}

void UserTable::refreshTable() {
    table_->getModel()->refreshAllRows();
}

UserSessions::UserSessions() : UserTable(*SessionHandler::getSingleton(), "UserSessionTable") {}

UserPayments::UserPayments() : UserTable(*PaymentHandler::getSingleton(), "UserPaymentTable") {}

}  // namespace varnel
