#pragma once

#include "platform/fields/KorField.h"
#include "platform/fields/forms/DetailColumn.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

/// Offers the fields that several users can have in common.
class UserBatchAddColumn : public DetailColumn {
public:
    std::string_view getClass() const override { return "UserBatchAddColumn"; }

    bool isVisibleField(KorField const& field) const override {
        std::uint32_t const id = field.getID();
        return DetailColumn::isVisibleField(field) && field.isEditable() && id != key::user::name.id &&
               id != key::user::password.id && id != key::disabled.id;
    }
};

/// The same fields, all blank: only what is filled in is to change.
class MultiUserDetailColumn : public UserBatchAddColumn {
public:
    std::string_view getClass() const override { return "MultiUserDetailColumn"; }
    bool startsBlank() const override { return true; }
};

}  // namespace varnel
