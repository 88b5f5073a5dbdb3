#include "app/maintenance/SchedulerManager.h"

#include "app/maintenance/SchedulerTasks.h"
#include "platform/base/QelValues.h"
#include "platform/base/Trace.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {
namespace {

constexpr char const* kDelete = "delete";
constexpr char const* kNewTask = "newtask";
constexpr char const* kSetOnce = "setonce";
constexpr char const* kSetFrequency = "setfrequency";
constexpr char const* kSelectTask = "selecttask";
constexpr char const* kSave = "save";

/// A frequency is the set of time fields that it needs.
enum : std::uint32_t { minute = 0x1, hour = 0x10, weekday = 0x100, day = 0x1000, once = 0x10000 };
constexpr std::uint32_t kMonthly = minute | hour | day;

using Captioned = std::pair<std::uint32_t, char const*>;
constexpr Captioned kFrequencies[] = {
    {minute, "Hour"},    {minute | hour, "Day"},    {minute | hour | weekday, "Week"},
    {kMonthly, "Month"}, {kMonthly | once, "Once"},
};
constexpr Captioned kTimeFields[] = {{minute, "Minute: "}, {hour, "Hour: "}, {weekday, "W.D: "}, {day, "Day: "}};

}  // namespace

SchedulerManager::SchedulerManager() {
    taskListGen();
    auto* const buttons = addNew<Row>();
    buttons->addNew<Button>("Delete", "BasicButton", kDelete, this);
    buttons->addNew<Button>("New Task", "BasicButton", kNewTask, this);
}

void SchedulerManager::taskListGen() {
    taskKinds_->add(makeRef<SchedulerDataBaseBackUp>());
}

void SchedulerManager::actionPerformed(ActionEvent const& event) {
    if (event.command == kNewTask)
        newTask();
    else if (event.command == kSetOnce)
        setOnce();
    else if (event.command == kSetFrequency)
        setFrequency();
    else if (event.command == kSelectTask)
        taskSelected();
    else if (event.command == kDelete)
        tdout("SchedulerManager: not implemented");
}

SelectField* SchedulerManager::addSelect(Component& parent, ListModel* choices, std::string command) {
    auto* const select = parent.addNew<SelectField>(choices);
    select->setActionCommand(std::move(command));
    select->addActionListener(this);
    return select;
}

void SchedulerManager::newTask() {
    auto const frequencies = makeRef<DefaultListModel>();
    for (auto const& [fields, caption] : kFrequencies)
        frequencies->add(makeRef<QelIntStringPair>(fields, caption));

    window_ = makeRef<WindowPane>();
    window_->setStyleName("WaitStatus");
    auto* const column = window_->addNew<Column>();
    auto* const row = column->addNew<Row>();
    row->addNew<Label>("Frequency : ");
    frequency_ = addSelect(*row, frequencies, kSetFrequency);
    once_ = row->addNew<CheckBox>("once");
    once_->setActionCommand(kSetOnce);
    once_->addActionListener(this);

    times_ = column->addNew<Column>();
    options_ = column->addNew<Column>();
    task_ = nullptr;
    save_ = column->addNew<Button>("Save", "BasicButton", kSave, this);
    save_->setVisible(false);
    window_->show();
}

void SchedulerManager::setFrequency() {
    if (QelObject const* const frequency = frequency_->getSelectedItem())
        timeInputFileds(frequency->toInt());
}

void SchedulerManager::setOnce() {
    frequency_->setEnabled(!once_->isSelected());
    if (once_->isSelected())
        setFrequency();
    else
        timeInputFileds(kMonthly);
}

void SchedulerManager::timeInputFileds(std::uint32_t fields) {
    times_->removeAll();
    for (auto const& [field, caption] : kTimeFields) {
        if (!(fields & field))
            continue;
        auto* const row = times_->addNew<Row>();
        row->addNew<Label>(caption, "FormComponentTitle");
        row->addNew<TextField>();
    }
    task_ = addSelect(*times_, taskKinds_, kSelectTask);
}

void SchedulerManager::taskSelected() {
    options_->removeAll();
    save_->setVisible(true);
    if (auto const* const kind = task_ ? static_cast<SchedulerTaskObj const*>(task_->getSelectedItem()) : nullptr)
        options_->add(kind->getOptions());
}

}  // namespace varnel
