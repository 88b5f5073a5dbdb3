#include "app/records/fields/BitSetFields.h"

#include "app/records/accounts/Customer.h"
#include "app/texts/I18N.h"
#include "platform/fields/forms/DetailColumn.h"
#include "platform/message/RecordValues.h"

namespace varnel {

namespace {

NamedBit named(std::uint64_t bit, Text shortName, Text longName) {
    return {bit, I18N::getText(shortName), I18N::getText(longName)};
}

NamedBit named(std::uint64_t bit, Text name) {
    return named(bit, name, name);
}

}  // namespace

std::vector<NamedBit> KorLogEventField::getBits() const {
    return {
        named(logEvent::authSuccess, Text::AuthSuccess, Text::AuthorizationSuccess),
        named(logEvent::authFailure, Text::AuthFailures, Text::AuthorizationFailure),
        named(logEvent::acctSuccess, Text::AcctSuccess, Text::AccountingSuccess),
        named(logEvent::acctFailure, Text::AcctFailures, Text::AccountingFailure),
    };
}

std::vector<NamedBit> KorSessStatusField::getBits() const {
    return {
        named(sessionStatus::start, Text::Start),
        named(sessionStatus::stop, Text::Stop),
        named(sessionStatus::interim, Text::Interim, Text::InterimUpdate),
        named(sessionStatus::closeForced, Text::Close, Text::CloseForced),
    };
}

std::vector<NamedBit> KorUseCoaField::getBits() const {
    return {named(kUsesCoa, Text::UseCoa)};
}

std::vector<NamedBit> KorObjAccessField::getBits() const {
    return {
        named(ownRight(ObjectKind::Routers), Text::OwnRouters),
        named(parentRight(ObjectKind::Routers), Text::ParentsRouters),
        named(ownRight(ObjectKind::Users), Text::OwnUsers),
        named(parentRight(ObjectKind::Users), Text::ParentsUsers),
        named(ownRight(ObjectKind::Profiles), Text::OwnProfiles),
        named(parentRight(ObjectKind::Profiles), Text::ParentsProfiles),
        named(ownRight(ObjectKind::Limitations), Text::OwnLimitations),
        named(parentRight(ObjectKind::Limitations), Text::ParentsLimitations),
        named(ownRight(ObjectKind::PaymentGateways), Text::ConfigurePaymentGateways),
        named(parentRight(ObjectKind::PaymentGateways), Text::UseParentPaymentGateways),
    };
}

Reference<Component> KorObjAccessField::createComponent(DetailColumn* column) {
    auto editor = refCast<BitSetField>(Kor64BitSetField::createComponent(column));
    Customer const* const granter = column && column->getData()->isNew() ? Customer::getActive() : nullptr;
    if (granter) {
        std::uint64_t const withheld = kAllOwnRights & ~granter->getObjectAccess();
        editor->setValue(editor->getValue().value_or(0) & ~withheld);
    }
    return editor;
}

}  // namespace varnel
