#pragma once

#include "platform/toolkit/lists/ListComponents.h"

// Choices among the session's pages, which start at the default page. The flags are those of `PageModelListModel`.

namespace varnel {

class ModelListBox : public ListBox {
public:
    ModelListBox(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels);

    std::string_view getClass() const override { return "ModelListBox"; }
};

class ModelSelectField : public SelectField {
public:
    ModelSelectField(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels);

    std::string_view getClass() const override { return "ModelSelectField"; }
};

}  // namespace varnel
