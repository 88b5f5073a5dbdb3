#pragma once

#include <cstdint>
#include <string>

#include "app/records/VarnelDbObj.h"

namespace varnel {

class UserProfile;

/// One accounting session of a subscriber on a router. It spans its first and its last second, both counted.
class Session : public VarnelDbObj {
public:
    std::string_view getClass() const override { return "Session"; }
    std::string toString() const override { return std::to_string(getId()); }
    DataHandler* getHandler() const override;

    std::string const& getUsername() const { return userName_; }
    std::uint32_t getNasPort() const { return nasPort_; }
    std::string const& getNasPortId() const { return nasPortId_; }
    std::uint32_t getUserAddress() const { return userAddress_; }
    std::uint32_t getRouterAddress() const { return routerAddress_; }
    /// Bits of `varnel::sessionStatus`.
    std::uint32_t getStatus() const { return status_; }
    std::uint32_t getFromTime() const { return from_; }
    std::uint32_t getTillTime() const { return till_; }
    std::uint32_t getUptime() const { return uptime_; }
    std::uint64_t getDownload() const { return download_; }
    std::uint64_t getUpload() const { return upload_; }

    /// Whether the session began while the user profile was active.
    bool fitsIn(UserProfile const* profile) const;
    /// The seconds that the two sessions share.
    std::uint32_t intersection(Session const& other) const;
    /// Adds the other session to this total. Seconds within the span merged so far are not counted again, so merge in
    /// the order of the sessions' starts.
    void merge(Session const& other);
    void limitUptime(std::uint64_t most) { uptime_ = most < uptime_ ? static_cast<std::uint32_t>(most) : uptime_; }

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string userName_;
    std::uint32_t nasPort_ = 0;
    std::string nasPortId_;
    std::uint32_t userAddress_ = 0, routerAddress_ = 0;
    std::uint32_t status_ = 0;
    std::uint32_t from_ = 0, till_ = 0, uptime_ = 0;
    std::uint64_t download_ = 0, upload_ = 0;
};

}  // namespace varnel
