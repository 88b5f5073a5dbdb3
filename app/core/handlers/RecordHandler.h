#pragma once

#include "app/core/handlers/VarnelHandler.h"

namespace varnel {

/// What every concrete handler has: its one instance, its id, and its records under their own type.
/// RecordHandler.cpp lists the handlers, which is why their headers need only the name of their record.
template <typename Handler, typename Record, std::uint32_t Id, typename Base = CustDepHandler>
class RecordHandler : public Base {
public:
    static constexpr std::uint32_t kId = Id;

    /// Never null.
    static Handler* getSingleton();

    std::uint32_t getID() const override { return Id; }

    using Base::createObj;
    Reference<DbObj> createObj() const override;

    /// Null when it cannot be read.
    Reference<Record> getRecord(std::uint32_t id, bool allCustomers = false, VarnelStore const* store = nullptr) const {
        return refCast<Record>(this->getObj(id, allCustomers, store));
    }

    /// All that match.
    std::vector<Reference<Record>> getRecords(TableFilter const* filter = nullptr,
                                              std::vector<std::uint32_t> const* ordering = nullptr,
                                              std::string* error = nullptr) const {
        DbObjList objects;
        this->getAll(objects, kNoId, kNoId, filter, ordering, error);
        std::vector<Reference<Record>> records;
        records.reserve(objects.size());
        for (auto const& object : objects)
            records.push_back(refCast<Record>(object));
        return records;
    }
};

}  // namespace varnel
