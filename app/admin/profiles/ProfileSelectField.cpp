/*
 * Offers the profiles that pass a filter and keeps the selection steady while the list is reloaded
 * after change events. Changes made by this session also steer the selection: an added profile
 * becomes selected, and a removed one gives way to a neighbour.
 */
#include "app/admin/profiles/ProfileSelectField.h"

#include <algorithm>

#include "app/core/handlers/PlainHandlers.h"
#include "app/records/profiles/Profile.h"

namespace varnel {

ProfileSelectField::ProfileSelectField(VarnelTableFilter* filter, bool userView)
    : filter_(filter), userView_(userView) {
    reloadData();
    if (getModel().size() > 0)
        setSelectedIndex(0);
    ProfileHandler::getSingleton()->addObjChangeListener(this);
}

Profile* ProfileSelectField::getSelectedProfile() const {
    return static_cast<Profile*>(getSelectedItem());
}

void ProfileSelectField::reloadData() {
    std::string error;
    auto const profiles = ProfileHandler::getSingleton()->getRecords(filter_, nullptr, &error);
    // After a failed read the old list and selection stay.
    if (!error.empty())
        return;
    for (auto const& profile : profiles)
        profile->setShowForUser(userView_);
    // Remembered by id and before the model is replaced, because the same profile may have another
    // index in the new list.
    std::uint32_t const selectedId = getSelectedProfile() ? getSelectedProfile()->getId() : kNoId;
    setModel(makeRef<DefaultListModel>(profiles));
    setSelectedIndex(getModel().indexOfIntId(selectedId));
}

void ProfileSelectField::fireSelectionChanged() {
    getSelectionModel().fireStateChanged(&getSelectionModel());
}

void ProfileSelectField::objsAdded(ObjChangeEvent const& event) {
    reloadData();
    if (!event.isOwn() || event.ids.empty())
        return;
    if (int const index = getModel().indexOfIntId(*event.ids.begin()); index >= 0)
        setSelectedIndex(index);
}

void ProfileSelectField::objsChanged(ObjChangeEvent const& event) {
    reloadData();
    // The same profile stays selected after an edit, so listeners are told explicitly that its
    // content may differ.
    if (event.isOwn())
        fireSelectionChanged();
}

void ProfileSelectField::objsRemoved(ObjChangeEvent const& event) {
    int const before = getSelectedIndex();
    reloadData();
    // The profile that moved up into the gap is selected, or the new last one: with index 3 of
    // four removed, min(3, 2) gives 2. An emptied list gives -1.
    if (event.isOwn() && !getSelectedProfile())
        setSelectedIndex(std::min(std::max(before, 0), getModel().size() - 1));
}

}  // namespace varnel
