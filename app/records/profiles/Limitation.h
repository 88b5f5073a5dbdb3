#pragma once

#include <cstdint>
#include <string>

#include "app/records/CustomerDbObj.h"

namespace varnel {

/// A named set of limits, which profiles apply to their subscribers. 0 or an empty text sets no limit.
class Limitation : public CustomerDbObj {
public:
    std::string_view getClass() const override { return "Limitation"; }
    std::string toString() const override { return name_; }
    DataHandler* getHandler() const override;
    CustomerIds const* getAccessList(Customer const* customer) const override;

    std::string const& getName() const { return name_; }
    std::uint64_t getDownloadLimit() const { return download_; }
    std::uint64_t getUploadLimit() const { return upload_; }
    std::uint64_t getTransferLimit() const { return transfer_; }
    std::uint32_t getUptimeLimit() const { return uptime_; }
    /// In the text form of `RateLimit`.
    std::string const& getRateLimit() const { return rateLimit_; }
    std::string const& getGroupName() const { return groupName_; }
    std::string const& getIpPool() const { return ipPool_; }
    std::string const& getAddressList() const { return addressList_; }

    /// The traffic limits that it sets, each followed by its direction in the session's language; empty when none is.
    std::string getTrafficText() const;

    /// Whether neither traffic nor uptime is limited.
    bool isUnlimitedTimeTraf() const { return download_ == 0 && upload_ == 0 && transfer_ == 0 && uptime_ == 0; }

    /// Folds in a limitation of the same owner: names are joined by '+', the stricter of two limits holds, and the
    /// first of two constraints. One of another owner changes nothing.
    void merge(Limitation const& other);

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_;
    std::uint64_t download_ = 0, upload_ = 0, transfer_ = 0;
    std::uint32_t uptime_ = 0;
    std::string rateLimit_;
    std::string groupName_, ipPool_, addressList_;
};

}  // namespace varnel
