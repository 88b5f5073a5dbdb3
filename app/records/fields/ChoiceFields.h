#pragma once

#include <cstdint>
#include <string>

#include "platform/fields/kinds/KorChoiceFields.h"

namespace varnel {

/// The owner of a record, or the parent of a customer: one of the customers that the service allows for the record
/// type.
class KorCustNameField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorCustNameField"; }
    Reference<DefaultListModel> createListModel() const override;

protected:
    bool shouldResetSelection() const override { return false; }
    std::string unlistedText(std::uint32_t id) const override;
    /// A record without an owner is offered the session's customer, or the first one if that is not allowed.
    std::uint32_t offeredFor(std::uint32_t id, ListModel const& customers) const override;
};

/// Seconds east of UTC, or `kParentTimeZone`.
class KorTimeZoneField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorTimeZoneField"; }
    Reference<DefaultListModel> createListModel() const override;

    /// "+05:45"; the hours carry the sign.
    static std::string timeOffsetToString(int hours, int minutes);
};

class KorCustPermField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorCustPermField"; }
    Reference<DefaultListModel> createListModel() const override;
};

class KorLogStatusField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorLogStatusField"; }
    Reference<DefaultListModel> createListModel() const override;
};

class KorPaymentMethodField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorPaymentMethodField"; }
    Reference<DefaultListModel> createListModel() const override;
};

class KorPaymentStatusField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorPaymentStatusField"; }
    Reference<DefaultListModel> createListModel() const override;
};

class KorProfileStartField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorProfileStartField"; }
    Reference<DefaultListModel> createListModel() const override;
};

class KorWirelessEncAlgoField : public Kor32BitSelectField {
public:
    using Kor32BitSelectField::Kor32BitSelectField;

    std::string_view getClass() const override { return "KorWirelessEncAlgoField"; }
    Reference<DefaultListModel> createListModel() const override;
};

}  // namespace varnel
