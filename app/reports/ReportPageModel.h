#pragma once

#include "app/admin/pages/PageModel.h"
#include "app/reports/ReportConfig.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

/// The form on which a report is ordered. It keeps its entries from one visit to the next.
class ReportPageModel : public PageModel, public ActionListener {
public:
    std::uint32_t getID() const override;
    std::string getName() const override;
    Reference<Component> render() override;
    void actionPerformed(ActionEvent const& event) override;

private:
    void createForm();
    void createOptFieldChecks();
    void createPeriodSelect();
    void createTypeSelector();
    /// Appends a captioned row to the form, and returns the component made for it.
    template <typename T, typename... Args>
    T* createRow(std::string const& label, Args&&... args);
    void refreshOwners();
    void showPopupLink();

    std::uint32_t getSelectedOwner() const;
    ReportType getSelectedType() const { return csv_->isSelected() ? ReportType::Csv : ReportType::Html; }
    /// Null when a bound of the period is no date; its input is then marked.
    Reference<ReportConfig> genConfig() const;

    Reference<Column> page_;
    // Of the page.
    TextField* title_ = nullptr;
    CheckBox *price_ = nullptr, *traffic_ = nullptr, *sessions_ = nullptr, *userTotal_ = nullptr;
    SelectField* owner_ = nullptr;
    TextField *from_ = nullptr, *until_ = nullptr;
    RadioButton* csv_ = nullptr;
    CheckBox* toFile_ = nullptr;
    Row* linkRow_ = nullptr;
    ButtonGroup types_;
};

}  // namespace varnel
