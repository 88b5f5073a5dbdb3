#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

// Tabs that show the table of a data page which has no place in the menu. Without that page they stay empty.

class LimitationTab : public Column {
public:
    LimitationTab();

    std::string_view getClass() const override { return "LimitationTab"; }
};

class TimeTrafficTab : public Column {
public:
    TimeTrafficTab();

    std::string_view getClass() const override { return "TimeTrafficTab"; }
};

}  // namespace varnel
