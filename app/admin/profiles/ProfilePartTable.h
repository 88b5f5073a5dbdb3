#pragma once

#include "app/core/events/ObjChangeListener.h"
#include "app/records/profiles/ProfilePart.h"
#include "platform/toolkit/table/Table.h"

namespace varnel {

class ProfilePartTableModel;

/// The periods of one profile with the limits that hold in each. It follows changes of parts and of limitations.
class ProfilePartTable : public Table, public ActionListener, public ObjChangeListener {
public:
    /// In an editable table rows can be selected, and a click opens the form of that period.
    explicit ProfilePartTable(bool editable);

    std::string_view getClass() const override { return "ProfilePartTable"; }

    /// Reads and shows the parts of a profile; none for `kNoId`.
    void initModel(std::uint32_t profileId);
    /// Reads the parts anew. Periods that were selected stay so.
    void reinitModel();
    /// Removes every part of the selected periods, and shows the outcome.
    void removeSelected() const;

    void actionPerformed(ActionEvent const& event) override;

    void objsAdded(ObjChangeEvent const&) override { reinitModel(); }
    void objsChanged(ObjChangeEvent const&) override { reinitModel(); }
    void objsRemoved(ObjChangeEvent const&) override { reinitModel(); }
    void dependantObjsChanged(ObjChangeEvent const&) override { reinitModel(); }

private:
    ProfilePartTableModel& getPartModel() const;
    ProfileParts getSelectedParts() const;

    std::uint32_t profileId_ = kNoId;
};

}  // namespace varnel
