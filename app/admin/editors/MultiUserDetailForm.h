#pragma once

#include <set>

#include "app/admin/editors/VarnelDetailForm.h"

namespace varnel {

/// Changes the same fields of several users. Fill it with a new user.
class MultiUserDetailForm : public VarnelDetailForm {
public:
    explicit MultiUserDetailForm(std::set<std::uint32_t> userIds);

    std::string_view getClass() const override { return "MultiUserDetailForm"; }

protected:
    Reference<DetailColumn> createDetailColumn() override;
    /// True when every user took the change. The form stays open when none did.
    bool postMessage(bool close) override;

private:
    std::set<std::uint32_t> ids_;
};

}  // namespace varnel
