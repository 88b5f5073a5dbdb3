/*
 * Finds types by handler and fields by key, and runs the SQL that stores, changes and removes
 * single records. Names of tables and columns come from the type's description, while values are
 * bound in the order of the question marks. The writing methods return no status, so a failure has
 * to be looked for on the Database.
 */
#include "platform/dbservice/records/RecordType.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Strings.h"

namespace varnel::db {

// fieldById() compares only the bits in oz::kIdMask. Comparing the whole key afterwards turns away
// one that has the right id but differs in its other bits.
Field const* RecordType::field(std::uint32_t key) const {
    Field const* const found = fieldById(key);
    return found && found->key == key ? found : nullptr;
}

Field const* RecordType::fieldById(std::uint32_t id) const {
    // One id field serves all types, as it is not in their `fields`. It is computed, so it cannot
    // be written through a description.
    static Field const idField = Field(key::id, "id").computed().selective();
    auto const hasId = [id](Field const& each) { return ((each.key ^ id) & oz::kIdMask) == 0; };
    if (hasId(idField))
        return &idField;
    auto const found = std::ranges::find_if(fields, hasId);
    return found == fields.end() ? nullptr : &*found;
}

Status RecordType::unknownId() const {
    return {error::unknownId, fmt::format("the {} does not exist", name)};
}

// The three lists grow together, so the nth question mark belongs to the nth column: owner and
// name give "(owner_id, name) VALUES (?, ?)". Computed fields are left out, since their column may
// be an expression such as a subselect.
std::uint32_t RecordType::insert(Database& database, oz::message const& values) const {
    std::string columns;
    std::string parameters;
    std::vector<SqlValue> arguments;
    for (Field const& each : fields) {
        if (each.use == Field::Use::Computed)
            continue;
        appendJoined(columns, ", ", each.column);
        appendJoined(parameters, ", ", "?");
        arguments.push_back(each.valueIn(values));
    }
    database.run(fmt::format("INSERT INTO {} ({}) VALUES ({})", table, columns, parameters), arguments);
    return database.lastInsertedId();
}

void RecordType::update(Database& database, std::uint32_t id, oz::message const& values) const {
    std::string assignments;
    std::vector<SqlValue> arguments;
    for (Field const& each : fields) {
        if (each.use == Field::Use::Computed || !values.find(each.key))
            continue;
        appendJoined(assignments, ", ", fmt::format("{} = ?", each.column));
        arguments.push_back(each.valueIn(values));
    }
    // The id goes last because its question mark does: name and disabled give "SET name = ?,
    // disabled = ? WHERE id = ?". If no field is left to change, no statement runs, as an empty
    // SET is not valid SQL.
    arguments.emplace_back(std::int64_t{id});
    if (!assignments.empty())
        database.run(fmt::format("UPDATE {} SET {} WHERE id = ?", table, assignments), arguments);
}

void RecordType::remove(Database& database, std::uint32_t id) const {
    // The count goes down first, because the subselect reads the owner from the row that is about
    // to go. After the DELETE it would find nothing and the count would stay too high. For an
    // unknown id neither statement changes a row.
    if (isCountedOnRemoval) {
        database.run(
            fmt::format("UPDATE {0} SET records = records - 1 WHERE owner_id = (SELECT {1} FROM {2} WHERE id = ?)",
                        countTable, owner, table),
            std::int64_t{id});
    }
    database.run(fmt::format("DELETE FROM {} WHERE id = ?", table), std::int64_t{id});
}

RecordType const* findRecordType(std::uint32_t handler) {
    auto const types = recordTypes();
    auto const found = std::ranges::find(types, handler, &RecordType::handler);
    return found == types.end() ? nullptr : &*found;
}

// The handler must be one that has records, as the result is not checked for null. Use
// findRecordType() where that is uncertain.
RecordType const& recordType(std::uint32_t handler) {
    return *findRecordType(handler);
}

}  // namespace varnel::db
