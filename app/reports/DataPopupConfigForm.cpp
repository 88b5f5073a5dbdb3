/*
 * Builds a window that asks for the page breaks and the kind of output, and hands itself to the
 * processor when the button is pressed. The choices live in the widgets until then, and the
 * getters read them from there. After the press the widgets make way for a link to the print
 * service.
 */
#include "app/reports/DataPopupConfigForm.h"

#include "app/admin/actions/MultiObjProcessors.h"
#include "app/core/frame/DocumentWindow.h"
#include "app/reports/DataPopupService.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/message/Protocol.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {
namespace {

constexpr std::uint32_t kMostPerPage = 20;

Reference<SelectField> createPerPageSelect(std::size_t userCount) {
    auto const choices = makeRef<DefaultListModel>();
    choices->add(makeRef<QelIntStringPair>(0, I18N::getText(Text::None)));
    // Offers no more users per page than were selected: 3 users give None, 1, 2 and 3, while 50
    // users give None and 1 to 20.
    for (std::uint32_t count = 1; count <= userCount && count <= kMostPerPage; ++count)
        choices->add(makeRef<QelInteger>(count));

    auto select = makeRef<SelectField>(choices);
    select->setStyleName("PerPageSelectField");
    select->setSelectedIndex(0);
    return select;
}

}  // namespace

DataPopupConfigForm::DataPopupConfigForm(std::set<std::uint32_t> ids, MultiObjDataPopupProc* processor,
                                         std::string templateName)
    : WindowPane(std::move(templateName)), ids_(std::move(ids)), processor_(processor) {
    // Leaves perPage_ and toFile_ null, which is why the getters test them first.
    if (ids_.empty())
        return;
    perPage_ = createPerPageSelect(ids_.size());

    auto* const column = addNew<Column>();
    auto* const breaks = column->addNew<Row>();
    breaks->addNew<SimpleLabel>(I18N::getText(Text::BreakAfter) + ": ");
    breaks->add(perPage_);
    toFile_ = column->addNew<Row>()->addNew<CheckBox>(I18N::getText(Text::DownloadAsFile));

    auto* const buttons = addNew<Row>();
    buttons->setStyleName("FormButtons");
    buttons->addNew<Button>(I18N::getText(Text::Generate), "GenerateButton", "", this)->setPrimary(true);
}

DataPopupConfigForm::~DataPopupConfigForm() = default;

std::uint32_t DataPopupConfigForm::getPerPage() const {
    QelObject const* const choice = perPage_ ? perPage_->getSelectedItem() : nullptr;
    return choice ? choice->toInt() : kNoId;
}

bool DataPopupConfigForm::isResultInFile() const {
    return toFile_ && toFile_->isSelected();
}

Reference<PopupData> DataPopupConfigForm::createPopupData() const {
    return makeRef<PopupData>(ids_, getPerPage(), getTemplateName(), isResultInFile());
}

void DataPopupConfigForm::actionPerformed(ActionEvent const&) {
    // The processor has to run before the link is shown, because showLinkLabel() drops the select
    // field that getPerPage() reads.
    processor_->generate(*this);
    showLinkLabel();
}

void DataPopupConfigForm::showLinkLabel() {
    removeAll();
    addNew<Column>()->addNew<Row>()->add(createDocumentLink(DataPopupService::getUrl()));
    // From here on getPerPage() gives kNoId. The reference to the check box stays, so
    // isResultInFile() keeps its answer.
    perPage_ = nullptr;
}

}  // namespace varnel
