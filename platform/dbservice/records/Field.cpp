/*
 * Converts one field between messages and database columns, and checks the values a caller gives.
 * The key's tag and the address mark pick the typed access to the message, while numbers share a
 * 64-bit form in between. Writing and checking both go through the same lookup of numbers, so an
 * absent one is judged and stored as its default.
 */
#include "platform/dbservice/records/Field.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Strings.h"

namespace varnel::db {

std::uint64_t Field::numberIn(oz::message const& fields) const {
    if (!fields.find(key))
        return defaultNumber;
    if (isAddress)
        return fields.get(oz::be32_id(key));
    if (isFlag())
        return fields.get(oz::bool_id(key));
    return tag() == oz::tag::u64 ? fields.get(oz::u64_id(key)) : fields.get(oz::u32_id(key));
}

SqlValue Field::valueIn(oz::message const& fields) const {
    if (isText())
        return fields.get(oz::string_id(key));
    std::uint64_t const number = numberIn(fields);
    if (target != 0 && number == kNoId)
        return nullptr;
    // SQL integers are signed, so 2^63 or more is stored as 2^63 - 1 instead of turning negative.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(number, std::numeric_limits<std::int64_t>::max()));
}

void Field::read(Rows const& row, int index, oz::message& record) const {
    if (isText()) {
        std::string_view const text = row.text(index);
        // An empty secret stays empty, so a reader can tell that none is set.
        record.insert(oz::string_id(key), std::string(use == Use::Secret && !text.empty() ? kSecretMask : text));
        return;
    }
    auto const number = static_cast<std::uint64_t>(target != 0 && row.isNull(index) ? kNoId : row.integer(index));
    // Numbers above kNoId become kNoId instead of losing their high bits.
    auto const narrowed = static_cast<std::uint32_t>(std::min<std::uint64_t>(number, kNoId));
    if (isAddress)
        record.insert(oz::be32_id(key), narrowed);
    else if (isFlag())
        record.insert(oz::bool_id(key), number != 0);
    else if (tag() == oz::tag::u64)
        record.insert(oz::u64_id(key), number);
    else
        record.insert(oz::u32_id(key), narrowed);
}

Status Field::validate(oz::message const& fields) const {
    auto const refuse = [this](std::string_view problem) {
        // A reference drops its last suffix: "owner_id" is reported as "owner".
        std::string_view const name = target != 0 ? column.substr(0, column.rfind('_')) : column;
        return Status{error::invalidRequest, fmt::format("the {} {}", replaceChar(name, '_', ' '), problem)};
    };
    if (isText()) {
        std::string const& text = fields.get(oz::string_id(key));
        if (isRequired && trim(text).empty())
            return refuse("must not be empty");
        return text.size() > maxSize ? refuse(fmt::format("must not be longer than {} bytes", maxSize)) : Status{};
    }
    std::uint64_t const number = numberIn(fields);
    // Giving the default explicitly is refused just like leaving the field out.
    if (isRequired && number == defaultNumber)
        return refuse("must be given");
    return number < least || number > most ? refuse(fmt::format("must be between {} and {}", least, most)) : Status{};
}

}  // namespace varnel::db
