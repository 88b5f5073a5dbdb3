#pragma once

#include "app/core/events/ObjChangeListener.h"
#include "app/core/store/VarnelTableFilter.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

class Profile;

/// A drop-down of the profiles that a filter selects, which follows their changes. It starts on the first.
///
/// What another session does never moves the selection to another profile, since the next click would act on that one.
/// If it takes the selected profile away, nothing is selected, even though the list has entries. The selection model
/// fires when the selected index changes, and after every change that this session makes to a profile.
class ProfileSelectField : public SelectField, public ObjChangeListener {
public:
    /// A null filter selects all. The user view shows the names and prices that subscribers see.
    ProfileSelectField(VarnelTableFilter* filter, bool userView);

    std::string_view getClass() const override { return "ProfileSelectField"; }

    /// Null for none. Every reload brings new objects, so compare profiles by id.
    Profile* getSelectedProfile() const;
    /// Reads the profiles anew and keeps the selected one selected. A failure changes nothing.
    void reloadData();
    void fireSelectionChanged();

    void objsAdded(ObjChangeEvent const& event) override;
    void objsChanged(ObjChangeEvent const& event) override;
    void objsRemoved(ObjChangeEvent const& event) override;
    void dependantObjsChanged(ObjChangeEvent const&) override { reloadData(); }

private:
    Reference<VarnelTableFilter> filter_;
    bool userView_;
};

}  // namespace varnel
