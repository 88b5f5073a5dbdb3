#pragma once

#include <string>

#include "platform/fields/DbObj.h"

namespace varnel {

class VarnelStore;

/// Base of every record. A record class names its handler and lists its fields; the rest is done here.
class VarnelDbObj : public DbObj {
public:
    std::string_view getClass() const override { return "VarnelDbObj"; }

    /// A configuration has one session's language, rights and columns, so each session keeps its own, built on first
    /// use. Calls outside a session share one in English, in which nothing is editable.
    KorFieldConfig* getFields() const final;

    /// A new configuration for the session being served.
    Reference<KorFieldConfig> createFieldConfig() const;
    /// Applies the columns that the session's customer has saved for this record type.
    void initVisibleColumns(KorFieldConfig& config) const;
    /// Rebuilds the session's configuration in place.
    void reinitFields() const;

    /// Saves every field of a stored record, through `store` or else the session's. Returns why it failed, if it did.
    [[nodiscard]] std::string updateStore(VarnelStore* store = nullptr) const;

protected:
    /// The class's field table. Its fields are editable if the session may change records of this type.
    virtual void addFieldsToConfig(KorFieldConfig& fields) const = 0;

private:
    void fill(KorFieldConfig& config) const;
};

/// `kNoId` for no record.
inline std::uint32_t idOf(DbObj const* record) {
    return record ? record->getId() : kNoId;
}

}  // namespace varnel
