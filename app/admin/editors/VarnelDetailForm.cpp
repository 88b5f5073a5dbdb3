#include "app/admin/editors/VarnelDetailForm.h"

#include "app/core/session/Results.h"
#include "app/texts/I18N.h"

namespace varnel {

VarnelDetailForm::VarnelDetailForm() {
    setButtonCaptions(I18N::getText(Text::Save), I18N::getText(Text::Add));
}

bool VarnelDetailForm::postMessage(bool close) {
    DetailColumn& column = getDetailColumn();
    if (column.getChanges().empty()) {
        if (close && getStdId() != kNoId)
            closeAndClear();
        return false;
    }
    if (!showOutcome(column.store()))
        return false;
    if (close)
        closeAndClear();
    return true;
}

}  // namespace varnel
