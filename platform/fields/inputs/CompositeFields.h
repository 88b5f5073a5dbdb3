#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fields/inputs/RegExpFields.h"
#include "platform/toolkit/layout/Containers.h"

// Editors made of several inputs. Like a single input, they fire nothing for `setValue`.

namespace varnel {

class CheckBox;

/// Lets such an editor act as one input: a change of any part is its change, and Enter in a text is its action.
class InputForwarder : public ChangeForwarder, public ActionListener, public ActionListenerSupport {
public:
    explicit InputForwarder(QelObject* owner) : ChangeForwarder(owner), owner_(owner) {}

    void actionPerformed(ActionEvent const&) override { fireActionPerformed(owner_); }

protected:
    void watch(TextField& input);

private:
    QelObject* owner_;
};

/// Edits a secret without ever holding the stored one: a new one can be typed, and one that is set can be cleared.
class SecretField : public Row, public InputForwarder {
public:
    /// The name is the input's, for screen readers.
    explicit SecretField(std::string name);

    std::string_view getClass() const override { return "SecretField"; }

    /// Takes only whether the secret is empty.
    void setValue(std::string const& secret);
    /// Nothing while the stored secret is to stay.
    std::optional<std::string> getValue() const;

private:
    PasswordField* input_;
    CheckBox* clear_;
};

/// A text, or one fixed value for which a box is ticked instead.
class CheckRegExpField : public Row, public InputForwarder {
public:
    CheckRegExpField(std::string pattern, std::string tickedValue, std::string boxLabel, std::string inputName);

    std::string_view getClass() const override { return "CheckRegExpField"; }

    void setValue(std::string const& value);
    std::optional<std::string> getValue() const;

    void actionPerformed(ActionEvent const& event) override;

private:
    std::string tickedValue_;
    RegExpField* input_;
    CheckBox* box_;
};

/// An amount that counts only while its box is ticked.
class AvailMoneyRegExpField : public Row, public InputForwarder {
public:
    AvailMoneyRegExpField();

    std::string_view getClass() const override { return "AvailMoneyRegExpField"; }

    void setValue(std::uint32_t amount, bool available);
    bool isAvailable() const;
    std::optional<std::uint32_t> getValue() const { return amount_->getValue(); }

private:
    CheckBox* box_;
    MoneyRegExpField* amount_;
};

struct NamedBit {
    std::uint64_t bit;
    std::string shortName;
    std::string longName;
};

/// A box for each named bit. The other bits of the value come back as they were given.
class BitSetField : public Column, public InputForwarder {
public:
    explicit BitSetField(std::vector<NamedBit> const& bits);

    std::string_view getClass() const override { return "BitSetField"; }

    void setValue(std::uint64_t value);
    std::optional<std::uint64_t> getValue() const;

private:
    std::vector<std::pair<std::uint64_t, CheckBox*>> boxes_;
    std::uint64_t given_ = 0;
};

}  // namespace varnel
