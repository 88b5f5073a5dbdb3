#include "app/admin/editors/MultiUserDetailForm.h"

#include "app/admin/actions/MultiObjProcessor.h"
#include "app/admin/editors/MultiUserColumns.h"
#include "app/texts/I18N.h"
#include "platform/fields/DataHandler.h"

namespace varnel {

MultiUserDetailForm::MultiUserDetailForm(std::set<std::uint32_t> userIds) : ids_(std::move(userIds)) {
    setStyleName("UsersDetailForm");
    setTitle(I18N::getText(Text::Change) + ' ' + I18N::getText(Text::Users));
    setButtonCaptions(I18N::getText(Text::Save), I18N::getText(Text::Save));
    setApplyCaption(I18N::getText(Text::Apply));
}

Reference<DetailColumn> MultiUserDetailForm::createDetailColumn() {
    return makeRef<MultiUserDetailColumn>();
}

bool MultiUserDetailForm::postMessage(bool close) {
    DetailColumn const& column = getDetailColumn();
    if (column.getChanges().empty())
        return false;
    std::set<std::uint32_t> done;
    std::string const error = column.getHandler()->setObjs(ids_, column.getChanges(), done);
    MultiObjProcessor::showResult(done.size(), ids_.size(), error);
    if (close && (!done.empty() || ids_.empty()))
        closeAndClear();
    return done.size() == ids_.size();
}

}  // namespace varnel
