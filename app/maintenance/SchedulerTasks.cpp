#include "app/maintenance/SchedulerTasks.h"

#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

SchedulerDataBaseBackUp::SchedulerDataBaseBackUp() {
    options_->addNew<Label>("BackUP data Bases: ");
    options_->addNew<CheckBox>("Base DB");
    options_->addNew<CheckBox>("Log DB");
}

}  // namespace varnel
