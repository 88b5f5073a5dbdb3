#pragma once

#include <map>
#include <set>

#include "app/core/events/ObjChangeListener.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class CheckBox;

/// A box for each limitation that the session's customer may use. The list follows changes and keeps its ticks; the
/// limitation that this session creates after `expectNew` arrives ticked.
class LimitationChoice : public Column, public ObjChangeListener {
public:
    /// Those in use begin ticked. They are listed even when the customer may not use them, but then cannot be changed.
    explicit LimitationChoice(std::set<std::uint32_t> used);

    std::string_view getClass() const override { return "LimitationChoice"; }

    /// The ticked ones, and those in use that could not be listed.
    std::set<std::uint32_t> getActualLimits() const;
    /// The next limitation that this session adds was asked for here.
    void expectNew() { expectingNew_ = true; }

    void objsAdded(ObjChangeEvent const& event) override;
    void objsChanged(ObjChangeEvent const&) override { constructLimits(); }
    void objsRemoved(ObjChangeEvent const& event) override;
    void dependantObjsChanged(ObjChangeEvent const&) override { constructLimits(); }

private:
    /// A failure is shown, and leaves the boxes as they are.
    void constructLimits();
    CheckBox* addLimitChk(std::uint32_t id);

    std::set<std::uint32_t> used_;
    std::map<std::uint32_t, CheckBox*> boxes_;  ///< By limitation.
    bool expectingNew_ = false;
};

}  // namespace varnel
