#pragma once

#include <cstdint>
#include <string>

#include "app/records/CustomerDbObj.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// An access server whose RADIUS requests the service answers and counts.
class Router : public CustomerDbObj {
public:
    std::string_view getClass() const override { return "Router"; }
    std::string toString() const override { return name_; }
    DataHandler* getHandler() const override;
    bool isDisabled() const override { return disabled_; }

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_;
    std::uint32_t address_ = 0;
    std::string secret_;
    std::uint32_t timeZone_ = kParentTimeZone;
    bool disabled_ = false;
    std::uint32_t logEvents_ = logEvent::authFailure;
    std::uint32_t useCoa_ = 0, coaPort_ = 0;

    std::uint32_t auths_ = 0, authFailures_ = 0;
    std::uint32_t accts_ = 0, acctFailures_ = 0;
    std::uint32_t discAcks_ = 0, discNaks_ = 0;
    std::uint32_t coaAcks_ = 0, coaNaks_ = 0;
    std::uint32_t broken_ = 0, unknown_ = 0;
};

}  // namespace varnel
