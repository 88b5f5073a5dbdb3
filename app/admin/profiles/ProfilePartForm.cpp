/*
 * Shows a period as day boxes and two time fields, with a choice of limitations below, and stores
 * all of it through one call to changeParts. The form remembers its parts by id and reads them
 * anew at each save, so a repeated save starts from what is stored by then. Adding and changing
 * share this path; a new period merely starts without ids.
 */
#include "app/admin/profiles/ProfilePartForm.h"

#include <algorithm>

#include "app/admin/pages/DataPageModels.h"
#include "app/admin/profiles/LimitationChoice.h"
#include "app/admin/profiles/TimeRegExpField.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {
namespace {

Row& addTitledRow(FieldGroup& group, Text title) {
    return *group.addRow({makeRef<SimpleLabel>(I18N::getHeading(title) + ':', "FormComponentTitle")});
}

TextField* addTimeField(Row& row, Text name, std::string time) {
    TextField* const field = row.addNew<TimeRegExpField>();
    field->setToolTipText(I18N::getText(name));
    field->setText(std::move(time));
    return field;
}

}  // namespace

ProfilePartForm::ProfilePartForm(std::uint32_t profileId, ProfileParts const& parts)
    : MiscObjForm(I18N::getText(Text::ProfilePart), !parts.empty()), profileId_(profileId) {
    for (auto const& part : parts)
        partIds_.insert(part->getId());
    // The parts share one period, so the first speaks for all. Without parts the fields start from
    // a default period.
    constructPeriod(parts.empty() ? TimeWDay() : parts.front()->getPeriod());
    constructLimits(parts);
    ProfilePartHandler::getSingleton()->addObjChangeListener(this);
}

void ProfilePartForm::constructPeriod(TimeWDay const& period) {
    FieldGroup& group = *getContent().addNew<FieldGroup>(I18N::getText(Text::Period), true);

    Column& days = *addTitledRow(group, Text::Days).addNew<Column>();
    // A box's place in days_ is its day number, which getPeriod relies on when it copies the ticks
    // back in the same order.
    for (int day = 0; CheckBox * &box : days_) {
        box = days.addNew<CheckBox>(TimeWDay::getDayName(day), period.isDaySelected(day));
        ++day;
    }

    Row& times = addTitledRow(group, Text::Time);
    from_ = addTimeField(times, Text::FromTime, period.getFromTimeString());
    times.addNew<Label>(" - ");
    till_ = addTimeField(times, Text::TillTime, period.getTillTimeString());
}

void ProfilePartForm::constructLimits(ProfileParts const& parts) {
    std::set<std::uint32_t> used;
    // Several parts may name the same limitation; the set lists it once.
    for (auto const& part : parts)
        used.insert(part->getLimitationId());
    limitations_ = getContent().addNew<FieldGroup>(I18N::getText(Text::Limits), true)->addNew<LimitationChoice>(used);

    auto const create = makeRef<Button>(I18N::getText(Text::NewLimit));
    create->setStyleName("NewLimitButton");
    create->setToolTipText(I18N::getText(Text::CreateNewLimitation));
    create->onAction([this] {
        // Set before the other form opens, so that the limitation created there finds the flag and
        // arrives ticked.
        limitations_->expectNew();
        LimitationPageModel::getActive()->showObjectAddForm();
    });
    // Position 0 puts the button ahead of Cancel and the main button, which the base class has
    // already added.
    getButtons().add(create, 0);
}

TimeWDay ProfilePartForm::getPeriod() const {
    std::array<bool, TimeWDay::kDays> days{};
    std::ranges::transform(days_, days.begin(), &CheckBox::isSelected);
    return {days, from_->getText(), till_->getText()};
}

ProfileParts ProfilePartForm::readParts(std::string& error) const {
    ProfileParts parts = ProfilePartHandler::getSingleton()->getProfileParts(profileId_, &error);
    // Matched by id and not by period, because the periods can differ after a partial save. Parts
    // that were deleted in the meantime drop out here.
    std::erase_if(parts, [this](auto const& part) { return !partIds_.contains(part->getId()); });
    return parts;
}

bool ProfilePartForm::saveChanges() {
    std::string error;
    ProfileParts const parts = readParts(error);
    if (!error.empty())
        return showOutcome(error);

    // A save that failed half-way can have left the parts at different times.
    TimeWDay const period = getPeriod();
    // The old period comes from a part that has yet to move. If the new time is 09:00 to 17:00 and
    // one part already has it while another is still at 08:00 to 16:00, the latter is the old
    // period. When no part differs, as on the first save of a new period, old and new are the
    // same.
    auto const elsewhere = std::ranges::find_if(parts, [&](auto const& part) { return part->getPeriod() != period; });
    TimeWDay const& oldPeriod = elsewhere == parts.end() ? period : (*elsewhere)->getPeriod();

    // Raised around the call alone, so objsAdded takes over just the parts reported while it runs.
    // A retry then finds those in readParts and does not treat them as missing.
    saving_ = true;
    std::uint32_t const changed = ProfilePartHandler::getSingleton()->changeParts(
        profileId_, oldPeriod, period, parts, limitations_->getActualLimits(), error);
    saving_ = false;
    // With nothing changed and no error the form closes without a message. Otherwise showOutcome
    // reports, and its result decides whether the window closes.
    return (changed == 0 && error.empty()) || showOutcome(error);
}

void ProfilePartForm::objsAdded(ObjChangeEvent const& event) {
    if (saving_)
        partIds_.insert(event.ids.begin(), event.ids.end());
}

}  // namespace varnel
