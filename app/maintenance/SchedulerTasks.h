#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

/// A kind of task that the scheduler's editor offers.
class SchedulerTaskObj : public QelObject {
public:
    std::string_view getClass() const override { return "SchedulerTaskObj"; }
    std::string toString() const override { return "Unknown"; }

    /// The inputs for what only this kind needs to know.
    virtual Component* getOptions() const = 0;
};

class SchedulerDataBaseBackUp : public SchedulerTaskObj {
public:
    SchedulerDataBaseBackUp();

    std::string_view getClass() const override { return "SchedulerDataBaseBackUp"; }
    std::string toString() const override { return "DataBase BackUp"; }
    Component* getOptions() const override { return options_; }

private:
    Reference<Column> options_ = makeRef<Column>();
};

}  // namespace varnel
