#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Limitation;
class Log;
class Profile;
class Purchase;
class TimeTraffic;

// The handlers that have no operations of their own.

class LimitationHandler : public RecordHandler<LimitationHandler, Limitation, handler::limitations> {
public:
    std::string_view getClass() const override { return "LimitationHandler"; }
};

class LogHandler : public RecordHandler<LogHandler, Log, handler::logs> {
public:
    std::string_view getClass() const override { return "LogHandler"; }
};

class ProfileHandler : public RecordHandler<ProfileHandler, Profile, handler::profiles> {
public:
    std::string_view getClass() const override { return "ProfileHandler"; }
};

class PurchaseHandler : public RecordHandler<PurchaseHandler, Purchase, handler::purchases> {
public:
    std::string_view getClass() const override { return "PurchaseHandler"; }
};

class TimeTrafficHandler : public RecordHandler<TimeTrafficHandler, TimeTraffic, handler::timeTraffic> {
public:
    std::string_view getClass() const override { return "TimeTrafficHandler"; }
};

}  // namespace varnel
