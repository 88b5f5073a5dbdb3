#include "app/admin/editors/UserBatchAddForm.h"

#include "app/admin/actions/MultiObjProcessor.h"
#include "app/admin/editors/MultiUserColumns.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "platform/fields/DataHandler.h"
#include "platform/fields/inputs/RegExpFields.h"
#include "platform/message/Error.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/session/Connection.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

namespace {

constexpr int kCountDigits = 3;
constexpr std::uint32_t kShortestLength = 3;
constexpr std::uint32_t kDefaultLength = 6;
constexpr std::uint32_t kLongestLength = 16;

Reference<SelectField> createLengthSelector() {
    auto const lengths = makeRef<DefaultListModel>(UserBatchAddForm::getLengthValues());
    auto selector = makeRef<SelectField>(lengths);
    selector->setSelectedIndex(lengths->indexOfIntId(kDefaultLength));
    return selector;
}

std::string randomText(SelectField const& length) {
    QelObject const* const chosen = length.getSelectedItem();
    return getRndString(chosen ? chosen->toInt() : kDefaultLength);
}

template <typename Input>
Input* addLine(FieldGroup& group, Text caption, Reference<Input> const& input) {
    group.addRow(I18N::getText(caption), input);
    return input;
}

}  // namespace

ObjectList UserBatchAddForm::getLengthValues() {
    ObjectList lengths;
    for (std::uint32_t length = kShortestLength; length <= kLongestLength; ++length)
        lengths.emplace_back(makeRef<QelInteger>(length));
    return lengths;
}

Reference<DetailColumn> UserBatchAddForm::createDetailColumn() {
    return makeRef<UserBatchAddColumn>();
}

void UserBatchAddForm::constructSpecificFields() {
    FieldGroup& main = *getDetailColumn().createGroup(I18N::getText(Text::Main), true);
    count_ = addLine(main, Text::NumberOfUsers, makeRef<NumField>(1U, true, 1, kCountDigits));
    prefix_ = addLine(main, Text::UsernamePrefix, makeRef<TextField>());
    nameLength_ = addLine(main, Text::UsernameLength, createLengthSelector());
    sameAsLogin_ = addLine(main, Text::PwdSameAsLogin, makeRef<CheckBox>());
    passwordLength_ = addLine(main, Text::PasswordLength, createLengthSelector());
    sameAsLogin_->onAction([this] { passwordLength_->setEnabled(!sameAsLogin_->isSelected()); });
    constructProfileSelector();
}

bool UserBatchAddForm::postMessage(bool) {
    std::uint32_t const count = count_->getValue().value_or(0);
    if (count == 0)
        return false;
    std::string error;
    std::set<std::uint32_t> const added = addUsers(count, error);
    appendJoined(error, "; ", assignSelectedProfile(added));
    if (added.size() == count && !error.empty())
        Connection::showResult(true, error);
    else
        MultiObjProcessor::showResult(added.size(), count, error);
    return !added.empty();
}

std::set<std::uint32_t> UserBatchAddForm::addUsers(std::uint32_t count, std::string& error) const {
    DataHandler& users = *getDetailColumn().getHandler();
    oz::message fields = getDetailColumn().getValues();
    std::set<std::uint32_t> added;
    users.startTransaction();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string const name = prefix_->getText() + randomText(*nameLength_);
        fields.insert(key::user::name, name)
            .insert(key::user::password, sameAsLogin_->isSelected() ? name : randomText(*passwordLength_));
        oz::message reply;
        users.addObj(fields, reply);
        if (!oz::isError(reply))
            added.insert(reply.get(key::id));
        else if (error.empty())
            error = oz::getError(reply);
    }
    users.commitTransaction();
    return added;
}

}  // namespace varnel
