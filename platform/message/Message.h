#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace oz {

class message;

/// A key is a field id in the low bits under a type tag, so one id with two types makes two keys.
inline constexpr std::uint32_t kIdMask = 0x07ffffff;

namespace tag {
inline constexpr std::uint32_t boolean = 0x00000000;
inline constexpr std::uint32_t u32 = 0x08000000;
inline constexpr std::uint32_t u64 = 0x10000000;
inline constexpr std::uint32_t string = 0x20000000;
inline constexpr std::uint32_t u32Array = 0x88000000;
inline constexpr std::uint32_t stringArray = 0xa0000000;
inline constexpr std::uint32_t messageArray = 0xa8000000;
}  // namespace tag

template <typename T, std::uint32_t Tag, bool NetworkOrder = false>
struct typed_id {
    using value_type = T;
    static constexpr bool isNetworkOrder = NetworkOrder;

    constexpr explicit typed_id(std::uint32_t fieldId) : id(fieldId) {}
    constexpr std::uint32_t key() const { return Tag | (id & kIdMask); }

    std::uint32_t id;
};

using bool_id = typed_id<bool, tag::boolean>;
using u32_id = typed_id<std::uint32_t, tag::u32>;
/// An IPv4 address. Callers see it in host order; the message keeps it in network order.
using be32_id = typed_id<std::uint32_t, tag::u32, true>;
using u64_id = typed_id<std::uint64_t, tag::u64>;
using string_id = typed_id<std::string, tag::string>;
using u32_array_id = typed_id<std::vector<std::uint32_t>, tag::u32Array>;
using string_array_id = typed_id<std::vector<std::string>, tag::stringArray>;
using message_array_id = typed_id<std::vector<message>, tag::messageArray>;

/// Converts between a be32 field's value and the number that the message keeps for it, either way.
constexpr std::uint32_t swapBytes(std::uint32_t value) {
    return __builtin_bswap32(value);
}

/// A typed key-value message: a request to the database service, its reply, or one record.
class message {
public:
    using value = std::variant<bool, std::uint32_t, std::uint64_t, std::string, std::vector<std::uint32_t>,
                               std::vector<std::string>, std::vector<message>>;

    struct field {
        std::uint32_t key;  ///< With its tag, which matches the value's type.
        value content;

        std::uint32_t id() const { return key & kIdMask; }
    };

    /// Sets a field, replacing an earlier value.
    template <typename Id>
    message& insert(Id id, typename Id::value_type content) {
        if constexpr (Id::isNetworkOrder)
            content = swapBytes(content);
        set({id.key(), value(std::in_place_type<typename Id::value_type>, std::move(content))});
        return *this;
    }

    template <typename Id>
    bool has(Id id) const {
        return find(id.key()) != nullptr;
    }

    /// A number or flag; `fallback` when it is absent.
    template <typename Id, typename T = typename Id::value_type>
    requires std::is_arithmetic_v<T> T get(Id id, std::type_identity_t<T> fallback = {})
    const {
        T const* const content = std::get_if<T>(find(id.key()));
        if (!content)
            return fallback;
        if constexpr (Id::isNetworkOrder)
            return swapBytes(*content);
        return *content;
    }

    /// A text or an array; an empty one when it is absent.
    template <typename Id, typename T = typename Id::value_type>
    requires std::is_class_v<T> T const& get(Id id) const {
        static T const empty;
        T const* const content = std::get_if<T>(find(id.key()));
        return content ? *content : empty;
    }

    /// The field's value, for changing it in place; an absent field is added empty.
    template <typename Id>
    requires(!Id::isNetworkOrder) auto& operator[](Id id) {
        if (!has(id))
            insert(id, {});
        return *std::get_if<typename Id::value_type>(find(id.key()));
    }

    template <typename Id>
    void remove(Id id) {
        erase(id.key());
    }

    /// Adds every field of `other`; where both have a key, the other's value holds.
    void merge(message const& other);

    bool empty() const { return fields_.empty(); }
    void clear() { fields_.clear(); }

    // By tagged key, for code that is driven by tables.
    std::vector<field> const& fields() const { return fields_; }
    value const* find(std::uint32_t key) const;
    value* find(std::uint32_t key) { return const_cast<value*>(std::as_const(*this).find(key)); }
    void set(field entry);
    void erase(std::uint32_t key);
    void reserve(std::size_t count) { fields_.reserve(count); }

    /// Equal fields, in whatever order.
    bool operator==(message const& other) const;

    /// One line for the debug stream. Any text may be a secret, so texts show only their length.
    std::string describe() const;
    /// Traces `describe()` behind the prefix.
    void dump(std::string const& prefix) const;

private:
    std::vector<field> fields_;
};

}  // namespace oz
