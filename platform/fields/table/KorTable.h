#pragma once

#include "platform/fields/table/KorTableModel.h"
#include "platform/toolkit/table/Table.h"

namespace varnel {

/// A table of records. Its selection holds record ids, any number at a time.
class KorTable : public Table {
public:
    explicit KorTable(KorTableModel* model) : Table(model) {}

    std::string_view getClass() const override { return "KorTable"; }

    KorTableModel& getModel() const { return static_cast<KorTableModel&>(Table::getModel()); }
};

}  // namespace varnel
