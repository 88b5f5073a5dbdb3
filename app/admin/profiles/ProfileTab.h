#pragma once

#include "app/admin/editors/CreateObjForm.h"
#include "app/core/events/ObjChangeListener.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/table/TableModel.h"

namespace varnel {

class Button;
class DetailColumn;
class ProfilePartTable;
class ProfileSelectField;

/// The profile editor: a choice of profile, its fields, and the periods in which its limitations hold.
///
/// What has been typed stays until it is saved or another profile is selected, whatever other sessions do.
class ProfileTab : public Column, public CreateObjListener, public ObjChangeListener {
public:
    ProfileTab();

    std::string_view getClass() const override { return "ProfileTab"; }

    /// Reads everything anew, and fills the inputs again unless they hold changes.
    void refresh();
    /// Appends a row of a caption and a component.
    Row* addParamRow(std::string const& name, Component* component);

    bool objCreated(CreateObjEvent const& event) override;

    void objsAdded(ObjChangeEvent const&) override { profileSelected(); }
    void objsChanged(ObjChangeEvent const&) override { profileSelected(); }
    void objsRemoved(ObjChangeEvent const&) override { profileSelected(); }
    void dependantObjsChanged(ObjChangeEvent const&) override { profileSelected(); }

private:
    void addSelectorRow();
    void addDetails();
    void addParts();
    /// The button is hidden from whoever may not do that operation on profiles.
    static Button* createActionButton(Text text, std::uint32_t operation, Row& row, std::string_view styleName);

    void profileSelected();
    void showHideDetails();
    void showHideParts(bool hasParts);

    void showCreateForm();
    void saveProfile();
    void removeProfile();

    ProfileSelectField* selector_ = nullptr;
    Column* editor_ = nullptr;  ///< All that needs a selected profile.
    DetailColumn* details_ = nullptr;
    Component* partsTitle_ = nullptr;
    Component* unlimited_ = nullptr;
    ProfilePartTable* partTable_ = nullptr;
    Button* removeParts_ = nullptr;

    ChangeCallback selectionListener_{[this] { profileSelected(); }};
    TableModelCallback partsListener_{[this] { showHideDetails(); }};
};

}  // namespace varnel
