#pragma once

#include <array>
#include <set>

#include "app/admin/profiles/MiscObjForm.h"
#include "app/core/events/ObjChangeListener.h"
#include "app/records/profiles/ProfilePart.h"

namespace varnel {

class CheckBox;
class LimitationChoice;
class TextField;

/// Edits one period of a profile, and which limitations hold in it. After a failure it stays open, and saving again
/// does what is still to be done.
class ProfilePartForm : public MiscObjForm, public ObjChangeListener {
public:
    /// The parts share one period. Without any, the form adds a period.
    ProfilePartForm(std::uint32_t profileId, ProfileParts const& parts);

    std::string_view getClass() const override { return "ProfilePartForm"; }

    /// The parts that its own save has added are the form's from then on, but not those of another form.
    void objsAdded(ObjChangeEvent const& event) override;
    void objsChanged(ObjChangeEvent const&) override {}
    void objsRemoved(ObjChangeEvent const&) override {}
    void dependantObjsChanged(ObjChangeEvent const&) override {}

private:
    bool addObj() override { return saveChanges(); }
    bool saveChanges() override;

    void constructPeriod(TimeWDay const& period);
    void constructLimits(ProfileParts const& parts);
    TimeWDay getPeriod() const;
    /// The form's parts as they are stored now.
    ProfileParts readParts(std::string& error) const;

    std::uint32_t profileId_;
    std::set<std::uint32_t> partIds_;
    bool saving_ = false;  ///< While the form's own save runs.
    std::array<CheckBox*, TimeWDay::kDays> days_{};
    TextField* from_ = nullptr;
    TextField* till_ = nullptr;
    LimitationChoice* limitations_ = nullptr;
};

}  // namespace varnel
