#pragma once

#include "app/reports/PopupData.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class CheckBox;
struct MultiObjDataPopupProc;
class SelectField;

/// Asks how the selected users are to be printed. Once they are, it shows only a link to the document.
class DataPopupConfigForm : public WindowPane, public ActionListener {
public:
    /// Without ids the window stays empty.
    DataPopupConfigForm(std::set<std::uint32_t> ids, MultiObjDataPopupProc* processor, std::string templateName);
    ~DataPopupConfigForm() override;

    std::string_view getClass() const override { return "DataPopupConfigForm"; }

    std::string const& getTemplateName() const { return getTitle(); }
    /// 0 for no page breaks; `kNoId` while the form offers no choice.
    std::uint32_t getPerPage() const;
    bool isResultInFile() const;
    Reference<PopupData> createPopupData() const;

    void actionPerformed(ActionEvent const& event) override;

private:
    void showLinkLabel();

    std::set<std::uint32_t> ids_;
    Reference<MultiObjDataPopupProc> processor_;
    Reference<SelectField> perPage_;
    Reference<CheckBox> toFile_;
};

}  // namespace varnel
