#pragma once

#include "app/core/handlers/VarnelHandler.h"

namespace varnel {

/// A handler of the session's customer's named texts.
class NameValueObjHandler : public CustDepHandler {
public:
    std::string_view getClass() const override { return "NameValueObjHandler"; }

    // False, with `value` as it was, when there is none or it cannot be read.
    bool getValue(std::string_view name, std::string& value) const;
    bool getValue(std::string_view name, std::uint32_t& value) const;
    /// Empty when there is none.
    std::string getValue(std::string_view name) const;

    // Changes the record of that name or adds one. Gives the reason for a failure.
    [[nodiscard]] std::string saveValue(std::string_view name, std::string const& value);
    [[nodiscard]] std::string saveValue(std::string_view name, std::uint32_t value);

private:
    /// The record, an empty message when there is none, or an error.
    oz::message lookUp(std::string_view name) const;
};

}  // namespace varnel
