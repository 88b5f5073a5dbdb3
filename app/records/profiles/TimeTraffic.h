#pragma once

#include <cstdint>
#include <string>

#include "app/records/CustomerDbObj.h"

namespace varnel {

/// A named pack of traffic and uptime.
class TimeTraffic : public CustomerDbObj {
public:
    std::string_view getClass() const override { return "TimeTraffic"; }
    std::string toString() const override { return name_; }
    DataHandler* getHandler() const override;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_;
    std::uint64_t download_ = 0, upload_ = 0, transfer_ = 0;
    std::uint32_t uptime_ = 0;
};

}  // namespace varnel
