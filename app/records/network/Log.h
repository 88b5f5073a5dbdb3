#pragma once

#include <cstdint>
#include <string>

#include "app/records/CustomerDbObj.h"

namespace varnel {

/// One authorisation or accounting request that the service has logged.
class Log : public CustomerDbObj {
public:
    std::string_view getClass() const override { return "Log"; }
    std::string toString() const override { return userName_; }
    DataHandler* getHandler() const override;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string userName_;
    std::uint32_t userAddress_ = 0, routerAddress_ = 0;
    std::uint32_t status_ = 0;
    std::uint32_t time_ = 0;
    std::string description_;
    std::uint32_t nasPort_ = 0;
    std::string nasPortId_, acctSessionId_, stationId_;
};

}  // namespace varnel
