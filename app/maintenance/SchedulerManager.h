#pragma once

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

class Button;
class CheckBox;

/// An editor for scheduled tasks: how often, when, and what. No page opens it, and nothing stores or runs a task.
class SchedulerManager : public Column, public ActionListener {
public:
    SchedulerManager();

    std::string_view getClass() const override { return "SchedulerManager"; }
    void actionPerformed(ActionEvent const& event) override;

private:
    void taskListGen();
    void newTask();
    void setFrequency();
    void setOnce();
    /// Shows empty inputs for those bits of a frequency, and the choice of tasks below them.
    void timeInputFileds(std::uint32_t fields);
    void taskSelected();
    SelectField* addSelect(Component& parent, ListModel* choices, std::string command);

    Reference<DefaultListModel> taskKinds_ = makeRef<DefaultListModel>();
    Reference<WindowPane> window_;
    // Of the latest window.
    SelectField *frequency_ = nullptr, *task_ = nullptr;
    CheckBox* once_ = nullptr;
    Column *times_ = nullptr, *options_ = nullptr;
    Button* save_ = nullptr;
};

}  // namespace varnel
