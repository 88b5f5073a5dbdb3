#pragma once

#include <utility>
#include <vector>

#include "app/admin/pages/PageModel.h"
#include "app/core/access/Actions.h"
#include "app/texts/Dictionary.h"
#include "platform/message/Message.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {

/// Lets a subscriber change their personal data and password. A field that is left empty keeps its stored value.
class UserSettingPageModel : public PageModel, public ActionListener {
public:
    std::string_view getClass() const override { return "UserSettingPageModel"; }
    std::uint32_t getID() const override { return page::userSettings; }
    std::string getName() const override;
    Reference<Component> render() override;

    void actionPerformed(ActionEvent const&) override { saveChangeData(); }

private:
    TextField* addField(Text caption, TextField* field);
    void saveChangeData();

    Reference<Grid> grid_;
    std::vector<std::pair<oz::string_id, TextField*>> stored_;
    TextField* password_ = nullptr;
    TextField* retyped_ = nullptr;
};

}  // namespace varnel
