#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/Reference.h"
#include "platform/message/Protocol.h"

namespace varnel {

class DataHandler;
class KorFieldConfig;

/// A stored record. Its class describes its members as fields, through which it travels in messages, fills table
/// cells and is edited in forms.
class DbObj : public QelObject {
public:
    std::string_view getClass() const override { return "DbObj"; }
    std::uint32_t toInt() const override { return id_; }

    /// `kNoId` until the record is stored.
    std::uint32_t getId() const { return id_; }
    void setId(std::uint32_t id) { id_ = id; }
    bool isNew() const { return id_ == kNoId; }

    /// The fields of the record's class; never null. Whoever keeps the configuration holds a `Reference` to it.
    virtual KorFieldConfig* getFields() const = 0;
    virtual DataHandler* getHandler() const = 0;

    /// Whether tables show the record greyed.
    virtual bool isDisabled() const { return false; }
    virtual void dump() const {}

    /// Takes the id and the fields that the message has; the others keep their values.
    void init(oz::message const& message);
    /// Writes every field, and the id of a stored record.
    void updateMsg(oz::message& message) const;
    /// Empties the configuration of the record's class.
    void clearFields() const;

private:
    std::uint32_t id_ = kNoId;
};

}  // namespace varnel
