#include "app/maintenance/BackupWizards.h"

#include "app/texts/I18N.h"
#include "platform/message/Protocol.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {
namespace {

constexpr std::pair<Text, std::uint32_t> kParts[] = {
    {Text::MainDb, backup::mainDatabase},
    {Text::LogDb, backup::logDatabase},
    {Text::Languages, backup::languages},
};

}  // namespace

BackupWizard::BackupWizard(std::string title, std::uint32_t available)
    : WindowPane(std::move(title)), column_(addNew<Column>()) {
    setStyleName("WaitStatus");
    for (auto const& [caption, part] : kParts)
        addPart(I18N::getText(caption), part)->setEnabled((available & part) != 0);
}

CheckBox* BackupWizard::addPart(std::string caption, std::uint32_t part) {
    return parts_.emplace_back(column_->addNew<CheckBox>(std::move(caption)), part).first;
}

void BackupWizard::addButton(Text caption, Order order) {
    auto* const buttons = addNew<Row>();
    buttons->setStyleName("FormButtons");
    auto* const button = buttons->addNew<Button>(I18N::getText(caption));
    button->setStyleName("BasicButton");
    button->setPrimary(true);
    button->onAction([this, order = std::move(order)] {
        std::uint32_t ticked = 0;
        for (auto const& [box, part] : parts_)
            ticked |= box->isSelected() ? part : 0;
        order(ticked);
    });
}

SaveWizard::SaveWizard(Order save)
    : BackupWizard(I18N::getText(Text::CreateBackup), backup::mainDatabase | backup::logDatabase | backup::languages) {
    addButton(Text::Save, std::move(save));
}

LoadWizard::LoadWizard(std::string const& archive, ArchiveContents const& contents, Order load)
    : BackupWizard("Load backup", contents.parts) {
    column_->add(makeRef<Label>(archive, "ArchiveName"), 0);
    addPart("Replace existing languages", backup::replaceLanguages);
    if (!contents.error.empty())
        column_->addNew<Label>(contents.error, "ArchiveError")->setRole(Label::Role::Alert);
    addButton(Text::Load, std::move(load));
}

}  // namespace varnel
