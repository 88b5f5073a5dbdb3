#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/records/profiles/Limitation.h"
#include "app/records/profiles/TimeWDay.h"

namespace varnel {

class ProfilePart;

using ProfileParts = std::vector<Reference<ProfilePart>>;

/// Applies one limitation to one profile during one time of the week.
class ProfilePart : public VarnelDbObj {
public:
    ProfilePart() = default;
    ProfilePart(std::uint32_t profileId, std::uint32_t limitationId, TimeWDay const& period)
        : profileId_(profileId), limitationId_(limitationId), period_(period) {}

    /// The parts' limitations merged into a new one, with the id and owner of the first; null when none can be read.
    static Reference<Limitation> mergeLimitations(ProfileParts const& parts);
    /// One new, merged limitation for each distinct period.
    static std::map<TimeWDay, Reference<Limitation>> mergeLimitsByTime(ProfileParts const& parts);

    std::string_view getClass() const override { return "ProfilePart"; }
    DataHandler* getHandler() const override;

    std::uint32_t getProfileId() const { return profileId_; }
    std::uint32_t getLimitationId() const { return limitationId_; }
    TimeWDay const& getPeriod() const { return period_; }
    void setPeriod(TimeWDay const& period) { period_ = period; }

    /// Read once and kept; null while it cannot be read.
    Limitation* getLimitation() const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::uint32_t profileId_ = kNoId, limitationId_ = kNoId;
    TimeWDay period_;

    mutable Reference<Limitation> limitation_;
};

}  // namespace varnel
