/*
 * Runs the form on which a report is ordered. render() builds the widgets once and renews only the
 * list of owners on later visits, so the entries stay. A press of the button gathers the entries
 * into a configuration, stores it in the session and opens a window on the report service. If a
 * date cannot be read, a message appears instead and nothing is stored.
 */
#include "app/reports/ReportPageModel.h"

#include "app/core/access/Actions.h"
#include "app/core/frame/DocumentWindow.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/core/util/TimeTexts.h"
#include "app/reports/ReportService.h"
#include "app/texts/I18N.h"
#include "platform/base/Dates.h"
#include "platform/base/QelValues.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

constexpr char const* kGenerate = "gen";
constexpr char const* kDateHint = "(mm/dd/yyyy)";

struct ReportForm : Column {
    std::string_view getClass() const override { return "ReportForm"; }
};

/// Reads the first or last second of the day in the input, as the customer's clock has it. An empty input sets no
/// bound; one that holds no date is marked, and gives false.
bool readBound(TextField& input, bool firstSecond, std::optional<std::int64_t>& bound) {
    if (trim(input.getText()).empty())
        return true;
    // The day runs in the session's time zone. For 03/05/2024 the lower bound is the first second
    // of that day and the upper bound its last, so a period with the same date twice covers the
    // whole day.
    bound = str2date(input.getText(), firstSecond, kDateFormat, getSessionTimeZone());
    if (!bound)
        input.markInvalid();
    return bound.has_value();
}

}  // namespace

std::uint32_t ReportPageModel::getID() const {
    return page::reports;
}

std::string ReportPageModel::getName() const {
    return I18N::getText(Text::Reports);
}

Reference<Component> ReportPageModel::render() {
    if (!page_)
        createForm();
    // Done on every visit, since the customers may have changed since the last one. It needs
    // owner_, so the form has to exist by now.
    refreshOwners();
    return page_;
}

// Passes the further arguments on to the component's constructor. The row belongs to the page, so
// the returned pointer is good only as long as the page keeps it. An empty label gets no colon but
// still takes its place, which keeps the component in line with those above.
template <typename T, typename... Args>
T* ReportPageModel::createRow(std::string const& label, Args&&... args) {
    auto* const row = page_->addNew<Row>();
    row->addNew<SimpleLabel>(label.empty() ? label : label + ':', "RightAlignTop");
    T* const component = row->addNew<T>(std::forward<Args>(args)...);
    component->setStyleName("FormComponentData");
    return component;
}

// The rows appear in the order of these calls. Each call also sets the pointers that genConfig()
// reads later, so all of them must have run before the button can be pressed.
void ReportPageModel::createForm() {
    page_ = makeRef<ReportForm>();
    title_ = createRow<TextField>(I18N::getText(Text::Title));
    createOptFieldChecks();
    owner_ = createRow<SelectField>(I18N::getText(Text::Owner));
    createPeriodSelect();
    createTypeSelector();
    toFile_ = createRow<CheckBox>({}, I18N::getText(Text::DownloadAsFile));
    page_->addNew<Row>()
        ->addNew<Button>(I18N::getText(Text::Generate), "BasicButton", kGenerate, this)
        ->setPrimary(true);
}

void ReportPageModel::createOptFieldChecks() {
    auto* const checks = createRow<Column>(I18N::getText(Text::Show));
    price_ = checks->addNew<CheckBox>(I18N::getText(Text::Price), true);
    traffic_ = checks->addNew<CheckBox>(I18N::getText(Text::Traffic), true);
    sessions_ = checks->addNew<CheckBox>(I18N::getText(Text::Sessions), true);
    userTotal_ = checks->addNew<CheckBox>(I18N::getText(Text::UserTotal));
}

void ReportPageModel::createPeriodSelect() {
    auto* const period = createRow<Row>(I18N::getText(Text::Period));
    // Tooltip and placeholder name the bound, as the two inputs share a single row label.
    auto const addBound = [period](Text name) {
        auto* const input = period->addNew<TextField>();
        input->setStyleName("PeriodInput");
        input->setToolTipText(I18N::getHeading(name));
        input->setPlaceholder(I18N::getHeading(name));
        return input;
    };
    from_ = addBound(Text::From);
    until_ = addBound(Text::Until);
    period->addNew<SimpleLabel>(kDateHint);
}

void ReportPageModel::createTypeSelector() {
    auto* const choices = createRow<Column>(I18N::getText(Text::Type));
    auto* const html = choices->addNew<RadioButton>("HTML");
    csv_ = choices->addNew<RadioButton>("CSV");
    types_.add(html);
    types_.add(csv_);
    // One of the two is chosen from the start, and getSelectedType() needs to ask only the CSV
    // button.
    html->setSelected(true);
}

void ReportPageModel::refreshOwners() {
    // Read before the model is replaced, because the choice is carried over by id: its position
    // may differ in the new list.
    std::uint32_t const selected = getSelectedOwner();
    auto const owners = makeRef<DefaultListModel>(CustomerHandler::getSingleton()->getAllowedCustNames(handler::users));
    owners->add(makeRef<QelIntStringPair>(kNoId, I18N::getText(Text::Any)));
    int const index = owners->indexOfIntId(selected);
    owner_->setModel(owners);
    // The entry for any owner was added last, so it is the fallback when the chosen owner is gone.
    // With 4 customers the list has 5 entries, and the fallback is index 4.
    owner_->setSelectedIndex(index < 0 ? owners->size() - 1 : index);
}

std::uint32_t ReportPageModel::getSelectedOwner() const {
    QelObject const* const owner = owner_->getSelectedItem();
    return owner ? owner->toInt() : kNoId;
}

Reference<ReportConfig> ReportPageModel::genConfig() const {
    auto config = makeRef<ReportConfig>();
    config->title = title_->getText();
    config->type = getSelectedType();
    config->toFile = toFile_->isSelected();
    config->price = price_->isSelected();
    config->traffic = traffic_->isSelected();
    config->sessions = sessions_->isSelected();
    config->userTotal = userTotal_->isSelected();
    config->owner = getSelectedOwner();
    // The upper bound is read only once the lower one is found good, so one attempt marks at most
    // one input.
    return readBound(*from_, true, config->from) && readBound(*until_, false, config->until) ? config : nullptr;
}

void ReportPageModel::actionPerformed(ActionEvent const& event) {
    if (event.command != kGenerate)
        return;
    auto const config = genConfig();
    if (!config) {
        showFailure(Text::InvalidData, I18N::getText(Text::Period) + ' ' + kDateHint);
        return;
    }
    // The order must be stored before the window opens, since the service's address carries none
    // of these entries.
    VarnelApp::getActive()->storeReportConfig(config);
    openDocumentWindow(ReportService::getUrl(), "Report");
    showPopupLink();
}

void ReportPageModel::showPopupLink() {
    // The link leads to the same address for every report, so one row is enough however often the
    // button is pressed.
    if (linkRow_)
        return;
    linkRow_ = page_->addNew<Row>();
    linkRow_->add(createDocumentLink(ReportService::getUrl()));
}

}  // namespace varnel
