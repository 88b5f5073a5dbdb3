#pragma once

#include "app/admin/editors/UserDetailForm.h"
#include "platform/toolkit/lists/ListModel.h"

namespace varnel {

class CheckBox;
class NumField;
class SelectField;
class TextField;

/// Adds up to 999 users with random names and passwords, the same other fields and the same profile. It stays open
/// for another batch. Fill it with a new user.
class UserBatchAddForm : public UserDetailForm {
public:
    std::string_view getClass() const override { return "UserBatchAddForm"; }

    /// The lengths that are offered for the random part of a name, and for a password.
    static ObjectList getLengthValues();

protected:
    Reference<DetailColumn> createDetailColumn() override;
    void constructSpecificFields() override;
    /// True when a user was added.
    bool postMessage(bool close) override;

private:
    /// Returns the ids of the users added; `error` becomes the first reason why one was not.
    std::set<std::uint32_t> addUsers(std::uint32_t count, std::string& error) const;

    NumField* count_ = nullptr;
    TextField* prefix_ = nullptr;
    SelectField* nameLength_ = nullptr;
    CheckBox* sameAsLogin_ = nullptr;
    SelectField* passwordLength_ = nullptr;
};

}  // namespace varnel
