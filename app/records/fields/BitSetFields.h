#pragma once

#include <vector>

#include "platform/fields/kinds/KorChoiceFields.h"

namespace varnel {

class KorLogEventField : public Kor32BitSetField {
public:
    using Kor32BitSetField::Kor32BitSetField;

    std::string_view getClass() const override { return "KorLogEventField"; }
    std::vector<NamedBit> getBits() const override;
};

class KorSessStatusField : public Kor32BitSetField {
public:
    using Kor32BitSetField::Kor32BitSetField;

    std::string_view getClass() const override { return "KorSessStatusField"; }
    std::vector<NamedBit> getBits() const override;
};

class KorUseCoaField : public Kor32BitSetField {
public:
    using Kor32BitSetField::Kor32BitSetField;

    std::string_view getClass() const override { return "KorUseCoaField"; }
    std::vector<NamedBit> getBits() const override;
};

class KorObjAccessField : public Kor64BitSetField {
public:
    using Kor64BitSetField::Kor64BitSetField;

    std::string_view getClass() const override { return "KorObjAccessField"; }
    std::vector<NamedBit> getBits() const override;
    /// A new customer is not offered the rights that the session's customer lacks, and so cannot grant.
    Reference<Component> createComponent(DetailColumn* column) override;
};

}  // namespace varnel
