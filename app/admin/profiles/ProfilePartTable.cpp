/*
 * Shows a profile's parts grouped by period, and reads them all again on each change event instead
 * of patching rows. Edits and removals go through the handler, and the table catches up when the
 * resulting event reaches reinitModel. A row stands for a whole list of parts, so selection,
 * removal and the form work on all parts of a period.
 */
#include "app/admin/profiles/ProfilePartTable.h"

#include "app/admin/actions/MultiObjProcessor.h"
#include "app/admin/profiles/LimitationCellRenderer.h"
#include "app/admin/profiles/ProfilePartForm.h"
#include "app/admin/profiles/ProfilePartTableModel.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "platform/base/ValueTexts.h"

namespace varnel {

ProfilePartTable::ProfilePartTable(bool editable) : Table(makeRef<ProfilePartTableModel>()) {
    // The model reports this class name for its limits column, which is how the renderer is
    // matched to it.
    setDefaultRenderer(std::string(ProfilePartTableModel::kLimitationClass), makeRef<LimitationCellRenderer>());
    setSelectBoxVisible(editable);
    if (editable)
        addActionListener(this);
    ProfilePartHandler::getSingleton()->addObjChangeListener(this);
}

ProfilePartTableModel& ProfilePartTable::getPartModel() const {
    return static_cast<ProfilePartTableModel&>(getModel());
}

void ProfilePartTable::initModel(std::uint32_t profileId) {
    profileId_ = profileId;
    std::string error;
    ProfileParts const parts =
        profileId == kNoId ? ProfileParts() : ProfilePartHandler::getSingleton()->getProfileParts(profileId, &error);
    // Clears the old rows and sets or resets the error before parts are added, so nothing of the
    // previous profile remains.
    getPartModel().clearParts(error);
    for (auto const& part : parts)
        getPartModel().addPart(part);
}

void ProfilePartTable::reinitModel() {
    // Taken as parts before the reload, since row numbers may shift: a period selected in row 2 is
    // found in row 1 once an earlier row is gone. A period that no longer exists gives -1 and is
    // skipped.
    ProfileParts const selected = getSelectedParts();
    initModel(profileId_);
    for (auto const& part : selected) {
        if (int const row = getPartModel().findTime(part->getPeriod()); row >= 0)
            getSelectionModel().setSelectedIndex(static_cast<std::uint32_t>(row), true);
    }
}

ProfileParts ProfilePartTable::getSelectedParts() const {
    ProfileParts selected;
    for (std::uint32_t const row : getSelectionModel().getSelected()) {
        if (ProfileParts const* const parts = getPartModel().getParts(row))
            selected.insert(selected.end(), parts->begin(), parts->end());
    }
    return selected;
}

void ProfilePartTable::removeSelected() const {
    std::set<std::uint32_t> ids;
    for (auto const& part : getSelectedParts())
        ids.insert(part->getId());
    if (ids.empty())
        return;

    std::set<std::uint32_t> removed;
    std::string const error = ProfilePartHandler::getSingleton()->removeObjs(ids, removed);
    // The counts are of parts, not rows: one selected period with three parts, of which one cannot
    // be removed, is reported as 2 of 3.
    MultiObjProcessor::showResult(removed.size(), ids.size(), error);
}

void ProfilePartTable::actionPerformed(ActionEvent const& event) {
    // The command carries the row number as text. All parts of that row go to the form, which
    // expects them to share a period.
    if (ProfileParts const* const parts = getPartModel().getParts(str2u(event.command).value_or(kNoId)))
        makeRef<ProfilePartForm>(profileId_, *parts)->show();
}

}  // namespace varnel
