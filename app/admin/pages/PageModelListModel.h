#pragma once

#include "platform/toolkit/lists/ListModel.h"

namespace varnel {

/// The pages that the session may view at this moment, by ascending id. Its entries are `PageModel`s.
class PageModelListModel : public DefaultListModel {
public:
    PageModelListModel(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels);

    std::string_view getClass() const override { return "PageModelListModel"; }

    /// The position of the default page; -1 when it is not listed.
    int getDefaultIndex() const { return defaultIndex_; }

private:
    int defaultIndex_ = -1;
};

}  // namespace varnel
