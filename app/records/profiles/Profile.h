#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/profiles/ProfilePart.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// What a subscriber is given or buys. Its parts say what it allows, and when.
class Profile : public CustomerDbObj {
public:
    Profile() = default;
    explicit Profile(std::string name) : name_(std::move(name)) {}

    std::string_view getClass() const override { return "Profile"; }
    std::string toString() const override;
    DataHandler* getHandler() const override;

    std::string const& getName() const { return name_; }
    /// Never empty: the name stands in for it, and the id for that.
    std::string getNameForUser() const;
    /// Seconds from its start.
    std::uint32_t getValidity() const { return validity_; }
    /// One of `varnel::profileStart`.
    std::uint32_t getStartsAt() const { return startsAt_; }
    std::uint32_t getPrice() const { return price_; }

    /// Makes `toString` give the subscriber's view, "Day (1.50 EUR)", in place of the name.
    void setShowForUser(bool show) { showForUser_ = show; }

    /// Read on first use and kept, unless there are none.
    ProfileParts const& getParts(bool reload = false) const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string const& getCurrency() const;

    std::string name_, nameForUser_;
    std::uint32_t validity_ = 0;
    std::uint32_t startsAt_ = profileStart::atFirstLogon;
    std::uint32_t price_ = 0;

    bool showForUser_ = false;
    mutable ProfileParts parts_;
    mutable std::optional<std::string> currency_;
};

}  // namespace varnel
