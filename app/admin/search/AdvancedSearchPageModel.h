#pragma once

#include "app/admin/pages/PageModel.h"
#include "app/admin/search/AdvancedSearchPage.h"
#include "app/core/access/Actions.h"
#include "app/texts/I18N.h"

namespace varnel {

class AdvancedSearchPageModel : public PageModel {
public:
    std::string_view getClass() const override { return "AdvancedSearchPageModel"; }
    std::uint32_t getID() const override { return page::advancedSearch; }
    std::string getName() const override { return I18N::getText(Text::AdvancedSearch); }

    Reference<Component> render() override {
        if (!page_)
            page_ = makeRef<AdvancedSearchPage>();
        return page_;
    }

private:
    Reference<AdvancedSearchPage> page_;
};

}  // namespace varnel
