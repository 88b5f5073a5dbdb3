/*
 * Builds a page of three tabs and wires its widgets with closures. The inputs tab checks its
 * fields on Save and shows their values in a message, while the files tab follows an upload and
 * queues commands for the browser. The closures hold plain pointers to components of their own
 * tab, so they may run only while that tab exists. Work that goes on between the user's actions
 * runs as a FastTask, which ends itself once the component it was given is gone.
 */
#include <fmt/core.h>

#include "platform/base/Files.h"
#include "platform/base/QelValues.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/layout/TabPane.h"
#include "platform/toolkit/lists/OrderingList.h"
#include "platform/toolkit/services/FileServices.h"
#include "platform/toolkit/session/ExtraApp.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/PopupLink.h"
#include "platform/toolkit/widgets/ProgressBar.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"
#include "platform/toolkit/widgets/UploadField.h"
#include "tests/browser/servlet/Pages.h"

namespace varnel::test {
namespace {

class DurationField : public TextField {
    bool isValid() const override { return str2seconds(getText()).has_value(); }
};

/// Calls a function ten times a second for as long as a component lives.
class FastTask : public Runnable {
public:
    FastTask(Component* owner, std::function<void()> step) : owner_(owner), step_(std::move(step)) {}

    std::uint32_t getCallbackInterval() const override { return 100; }
    // The step works on plain pointers, so the weak reference is tested before each call; once the
    // owner is gone, the step is left alone and the task finishes.
    void run() override { owner_.get() ? step_() : finish(); }

private:
    WeakReference<Component> owner_;
    std::function<void()> step_;
};

// Makes new objects at each call, so the colour field and the order list share no item.
ObjectList colours() {
    return {makeRef<QelString>("Red"), makeRef<QelString>("Green"), makeRef<QelString>("Blue")};
}

template <typename T, typename... Args>
T* addInput(FieldGroup& group, std::string const& caption, Args&&... args) {
    // This reference ends with the function, so the plain pointer returned is good only as long as
    // the group keeps the row.
    auto const input = makeRef<T>(std::forward<Args>(args)...);
    group.addRow(caption, input);
    return input;
}

Reference<Column> makeInputsTab() {
    auto tab = makeRef<Column>();
    auto& main = *tab->addNew<FieldGroup>("Main", true);
    auto* const name = addInput<TextField>(main, "Name");
    auto* const pin = addInput<PasswordField>(main, "PIN");
    auto* const colour = addInput<SelectField>(main, "Colour", makeRef<DefaultListModel>(colours()));
    auto* const active = addInput<CheckBox>(main, "Active");
    auto* const comment = addInput<TextArea>(main, "Comment");

    auto& limits = *tab->addNew<FieldGroup>("Limits");
    auto* const uptime = addInput<DurationField>(limits, "Uptime");
    auto* const rate = addInput<Row>(limits, "Rate");
    for (char const* direction : {"Rx", "Tx"}) {
        rate->addNew<Label>(direction);
        rate->addNew<TextField>();
    }
    auto* const period = addInput<Row>(limits, "Period");
    ButtonGroup periods;
    for (char const* text : {"Daily", "Weekly"})
        periods.add(period->addNew<RadioButton>(text));

    auto* const buttons = tab->addNew<Row>();
    auto* const save = buttons->addNew<Button>("Save");
    save->setPrimary(true);
    // The tab is captured as a plain pointer: a Reference would be held by the tab's own button,
    // and the two would keep each other alive.
    save->onAction([=, form = tab.get()] {
        if (!form->validate())
            return;
        Connection::showResult(false, fmt::format("Saved {}|{}|{}|{}|{}|{}|{}", name->getText(), pin->getText(),
                                                  colour->getSelectedIndex(), active->isSelected(), comment->getText(),
                                                  uptime->getText(), periods.getSelected() != nullptr));
    });
    buttons->addNew<Button>("Clear")->onAction([=] {
        name->setText("");
        pin->setText("");
    });

    // Redraws the whole form, inputs included, at every poll.
    auto* const ticks = buttons->addNew<Label>();
    auto redraw = [=, form = tab.get(), count = 0]() mutable {
        ticks->setText(fmt::format("Redrawn {} times", ++count));
        form->setVisible(false);
        form->setVisible(true);
    };
    // The count is part of the redraw closure, which is copied into each new task, so a second
    // press starts a second task that counts from 1 again.
    buttons->addNew<Button>("Keep redrawing")->onAction([=] {
        Application::getActive()->enqueueTask(makeRef<FastTask>(ticks, redraw));
    });
    return tab;
}

Reference<Column> makeFilesTab() {
    auto tab = makeRef<Column>();
    auto& group = *tab->addNew<FieldGroup>("Archives", true);
    auto* const upload = addInput<UploadField>(group, "Archive", std::string(kPackageDir), R"(\.tar$)");
    auto* const progress = addInput<ProgressBar>(group, "Progress");
    auto* const state = addInput<Label>(group, "State", "Waiting");
    auto const follow = [=] {
        FileUploadData const& data = *upload->getUploadData();
        // A total of 0 shows as 0 and avoids a division by zero. Multiplying first keeps the
        // fraction: 300 of 1200 bytes gives 30000 / 1200 = 25, where 300 / 1200 in whole numbers
        // would be 0.
        progress->setValue(data.total ? static_cast<int>(data.received * 100 / data.total) : 0);
        if (data.done)
            state->setText(data.error.empty() ? "Stored" : data.error);
    };
    upload->onAction([=] { Application::getActive()->enqueueTask(makeRef<FastTask>(upload, follow)); });

    // The cast isn't checked, so the page must be built while an ExtraApp is the active
    // application.
    static_cast<ExtraApp*>(Application::getActive())->setDownloadFile(std::string(kPackageDir) + "backup.tar");
    group.addNew<PopupLink>("Download", FileDownloadService::getUrl(), "menubar=1");
    tab->addNew<Button>("Open a window")->onAction([] {
        Application::getActive()->enqueueCommand(BrowserOpenWindowCommand{"/user", "other", "width=400"});
    });
    tab->addNew<Button>("Pay")->onAction([] {
        PostForm form;
        form.setMethod("post");
        form.setAction("https://gateway.example/pay");
        // The ampersand separates fields in an encoded form, so unescaped this value would arrive
        // as "a" followed by a field named "b".
        form.addData("submit", "a&b");
        Application::getActive()->enqueueCommand(form);
    });
    return tab;
}

}  // namespace

Reference<Component> makeFormPage() {
    auto const order = makeRef<OrderingList>("Hidden", "Visible");
    order->setDefaultList(colours());

    auto const tabs = makeRef<TabPane>();
    tabs->addTab("Inputs", makeInputsTab());
    tabs->addTab("Order", order);
    tabs->addTab("Files", makeFilesTab());
    return tabs;
}

}  // namespace varnel::test
