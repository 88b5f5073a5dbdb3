#pragma once

#include <functional>

#include "app/maintenance/Archives.h"
#include "app/texts/Dictionary.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class CheckBox;
class Column;

/// Asks which parts a save or a load is to cover.
class BackupWizard : public WindowPane {
public:
    /// Takes the ticked bits of `varnel::backup`.
    using Order = std::function<void(std::uint32_t parts)>;

protected:
    /// Parts that are not `available` cannot be ticked.
    BackupWizard(std::string title, std::uint32_t available);

    CheckBox* addPart(std::string caption, std::uint32_t part);
    void addButton(Text caption, Order order);

    Column* column_;

private:
    std::vector<std::pair<CheckBox*, std::uint32_t>> parts_;
};

class SaveWizard : public BackupWizard {
public:
    explicit SaveWizard(Order save);
};

class LoadWizard : public BackupWizard {
public:
    LoadWizard(std::string const& archive, ArchiveContents const& contents, Order load);
};

}  // namespace varnel
