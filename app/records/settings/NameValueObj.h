#pragma once

#include <string>

#include "app/records/CustomerDbObj.h"

namespace varnel {

/// A named text that a customer keeps.
class NameValueObj : public CustomerDbObj {
public:
    NameValueObj() = default;
    NameValueObj(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}

    std::string_view getClass() const override { return "NameValueObj"; }
    std::string toString() const override { return name_; }

    std::string const& getName() const { return name_; }
    std::string const& getValue() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_;
    std::string value_;
};

/// One of the application's settings; their names are in `varnel::setting`.
class Setting : public NameValueObj {
public:
    using NameValueObj::NameValueObj;

    std::string_view getClass() const override { return "Setting"; }
    DataHandler* getHandler() const override;
};

/// One value of a customer's appearance.
class StyleObj : public NameValueObj {
public:
    using NameValueObj::NameValueObj;

    std::string_view getClass() const override { return "StyleObj"; }
    DataHandler* getHandler() const override;
};

}  // namespace varnel
