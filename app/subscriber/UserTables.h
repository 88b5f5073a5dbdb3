#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class DataTable;
class VarnelHandler;

/// Those of a handler's records that belong to the session's subscriber, to look at only.
class UserTable : public Row {
public:
    void refreshTable();

protected:
    UserTable(VarnelHandler const& handler, std::string_view styleName);

private:
    DataTable* table_;
};

class UserSessions : public UserTable {
public:
    UserSessions();

    std::string_view getClass() const override { return "UserSessions"; }
};

class UserPayments : public UserTable {
public:
    UserPayments();

    std::string_view getClass() const override { return "UserPayments"; }
};

}  // namespace varnel
