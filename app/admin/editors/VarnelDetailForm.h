#pragma once

#include "platform/fields/forms/DetailForm.h"

namespace varnel {

/// The window in which a record is seen, changed or created. It stays open, as it was typed, when a save is refused.
class VarnelDetailForm : public DetailForm {
public:
    VarnelDetailForm();

    std::string_view getClass() const override { return "VarnelDetailForm"; }

protected:
    bool postMessage(bool close) override;
};

}  // namespace varnel
