#include "platform/dbservice/records/Query.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <variant>

#include "platform/base/Strings.h"
#include "platform/dbservice/records/Pattern.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

constexpr std::uint32_t kMaxRecordsInReply = 1000;
/// The record that crosses this ends the reply.
constexpr std::size_t kReplyTextSize = 1 << 20;
constexpr std::size_t kMaxConditions = 100;
constexpr std::size_t kMaxSortIds = 16;
/// From here on, it pays to count the records and find out which end is nearer.
constexpr std::uint32_t kLatePosition = 1000;
/// A range of a selective field narrower than this finds about as few records as one value of it: a report asks for
/// the sessions of up to a hundred users at a time.
constexpr std::int64_t kFewValues = 100;

SqlValue limitByKey(Limits const& limits, std::int64_t fieldId) {
    switch (fieldId) {
    case key::user::downloadLimit.id: return static_cast<std::int64_t>(limits.download);
    case key::user::uploadLimit.id: return static_cast<std::int64_t>(limits.upload);
    case key::user::transferLimit.id: return static_cast<std::int64_t>(limits.transfer);
    case key::user::uptimeLimit.id: return static_cast<std::int64_t>(limits.uptime);
    default: return limits.rate.toString();
    }
}

/// Takes a field id, a profile, and the customer in whose time zone it is now.
SqlFunction presentLimit(std::shared_ptr<Catalog const> catalog, Time now) {
    return [catalog = std::move(catalog), now](std::span<std::int64_t const> arguments) {
        Profile const* const profile = catalog->profile(static_cast<std::uint32_t>(arguments[1]));
        Time const local = now + catalog->utcOffset(static_cast<std::uint32_t>(arguments[2]));
        return limitByKey(profile ? profile->limitsAt(local) : Limits{}, arguments[0]);
    };
}

std::size_t textSize(oz::message const& record) {
    std::size_t size = 0;
    for (auto const& [key, content] : record.fields()) {
        if (auto const* const text = std::get_if<std::string>(&content))
            size += text->size();
    }
    return size;
}

/// Null for an operation that is no comparison. A negated one has its own sign, since no index serves `NOT (a < b)`.
char const* signOf(std::uint32_t operation) {
    switch (operation) {
    case op::equal: return "IS";
    case op::notEqual: return "IS NOT";
    case op::greater: return ">";
    case op::atMost: return "<=";
    case op::less: return "<";
    case op::atLeast: return ">=";
    default: return nullptr;
    }
}

Status unusable(Field const* field, std::uint32_t key, std::string_view use) {
    return {error::invalidRequest, field ? fmt::format("a secret cannot be {}", use)
                                         : fmt::format("there is no field {} to be {}", key & oz::kIdMask, use)};
}

}  // namespace

Query::Query(RecordType const& type, std::shared_ptr<Catalog const> catalog, Time now)
    : type_(&type),
      presentLimit_(std::make_shared<SqlFunction>(presentLimit(std::move(catalog), now))),
      arguments_{now, presentLimit_.get()} {}

std::string Query::bind(SqlValue value) {
    arguments_.push_back(std::move(value));
    return fmt::format("?{}", arguments_.size());
}

void Query::where(std::string_view condition) {
    conditions_ += fmt::format(" {} ({})", conditions_.empty() ? "WHERE" : "AND", condition);
    ++filters_;
}

void Query::whereOwner(std::string_view condition) {
    conditions_ += fmt::format(" {} ({})", conditions_.empty() ? "WHERE" : "AND", condition);
    ownerConditions_ += fmt::format(" {} ({})", ownerConditions_.empty() ? "WHERE" : "AND", condition);
}

void Query::whereId(std::uint32_t id) {
    where("id = " + bind(std::int64_t{id}));
    isNarrow_ = true;
}

Status Query::filterBy(oz::message const& request) {
    auto const& conditions = request.get(key::conditions);
    auto const& operations = request.get(key::operators);
    if (conditions.size() != operations.size() || conditions.size() > kMaxConditions)
        return {error::invalidRequest, fmt::format("give up to {} conditions, each with an operator", kMaxConditions)};
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (Status refusal = addCondition(conditions[i], operations[i]); !refusal.ok())
            return refusal;
    }
    return {};
}

Status Query::addCondition(oz::message const& condition, std::uint32_t operation) {
    if (condition.fields().size() != 1)
        return {error::invalidRequest, "a condition must hold exactly one field"};
    std::uint32_t const key = condition.fields().front().key;
    Field const* const field = type_->field(key);
    if (!field || field->use == Field::Use::Secret)
        return unusable(field, key, "searched");

    bool isNegated = (operation & op::negate) != 0;
    std::uint32_t const comparison = operation & ~std::uint32_t{op::negate};
    std::string test;
    if (comparison == op::equal && field->isFlag()) {
        // The bare flag is what a partial index is matched against.
        test = field->test.empty() ? field->column : field->test;
        isNegated = isNegated == condition.get(oz::bool_id(key));
        isOpenOnly_ = isOpenOnly_ || (!isNegated && test == type_->openPart);
        if (!isNegated)
            flagCountTable_ = field->countTable;
    } else if (char const* const sign = signOf(operation)) {
        SqlValue const value = field->valueIn(condition);
        if (field->isSelective)
            bound(*field, operation, value);
        test = fmt::format("{} {} {}", field->column, sign, bind(value));
        isNegated = false;
    } else if (comparison == op::withinDay && !field->isText()) {
        test = fmt::format("{0} BETWEEN {1} AND {1} + {2}", field->column, bind(field->valueIn(condition)), kEndOfDay);
    } else if (comparison == op::pattern && field->isText()) {
        std::string const& text = condition.get(oz::string_id(key));
        auto const [match, argument, suffix] = Pattern(text);
        test = fmt::format("{} {} {} {}", field->column, match, bind(argument), suffix);
        // The index finds all that can match, so a negated pattern gains nothing from it.
        std::string const pieces = field->searchTable.empty() || isNegated ? std::string() : trigramQuery(text);
        if (!pieces.empty()) {
            test = fmt::format("{0} IN (SELECT rowid FROM {1} WHERE {1} MATCH {2}) AND {3}", field->searchId,
                               field->searchTable, bind(pieces), test);
        }
    } else {
        return {error::invalidRequest, fmt::format("field {} has no operator {}", key & oz::kIdMask, operation)};
    }
    where(isNegated ? fmt::format("NOT ({})", test) : test);
    isNarrow_ = isNarrow_ || (operation == op::equal && field->isSelective);
    return {};
}

void Query::bound(Field const& field, std::uint32_t operation, SqlValue const& value) {
    auto const* const number = std::get_if<std::int64_t>(&value);
    if (!number)
        return;
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min(),
                           kMost = std::numeric_limits<std::int64_t>::max();
    auto& [low, high] = ranges_.try_emplace(field.key, kLeast, kMost).first->second;
    if (operation == op::atLeast || operation == op::greater)
        low = std::max(low, operation == op::greater && *number != kMost ? *number + 1 : *number);
    else if (operation == op::atMost || operation == op::less)
        high = std::min(high, operation == op::less && *number != kLeast ? *number - 1 : *number);
    // The values of a field are never negative, so a range with both ends cannot overflow.
    isFew_ = isFew_ || (low != kLeast && high != kMost && high - low < kFewValues);
}

Status Query::orderBy(std::vector<std::uint32_t> const& fieldIds) {
    if (fieldIds.size() > kMaxSortIds)
        return {error::invalidRequest, "the ordering names too many fields"};
    for (std::uint32_t const id : fieldIds) {
        Field const* const field = type_->fieldById(id);
        if (!field || field->use == Field::Use::Secret)
            return unusable(field, id, "sorted by");
        if (!sortKeys_.empty() && sortKeys_.back().field == field)
            sortKeys_.back().isDescending = true;
        else
            sortKeys_.push_back({field, false});
    }
    return {};
}

std::uint32_t Query::count(Database& database) const {
    std::string_view const kept = filters_ == 0 ? type_->countTable : filters_ == 1 ? flagCountTable_ : "";
    std::string sql = kept.empty() ? "SELECT count(*) FROM " + source()
                                   : fmt::format("SELECT sum(records) FROM {}{}", kept, ownerConditions_);
    if (kept.empty() && !type_->openPart.empty() && !isOpenOnly_) {
        // Apart, the condition on the records that seldom change can be looked up in their indexes.
        sql = fmt::format("SELECT (SELECT count(*) FROM {}{}{})", type_->table, conditionsAnd(), type_->openPart);
        for (std::string const& part : closedParts())
            sql += fmt::format(" + (SELECT count(*) FROM {})", part);
    }
    return static_cast<std::uint32_t>(database.number(sql, arguments_));
}

std::vector<std::uint32_t> Query::ids(Database& database) const {
    std::vector<std::uint32_t> found;
    Rows rows = database.query("SELECT id FROM " + source(), arguments_);
    for (std::uint32_t id = 0; rows.next(id);)
        found.push_back(id);
    return found;
}

std::optional<oz::message> Query::first(Database& database) const {
    Rows rows = select(database, 0, 1, false);
    return rows.next() ? std::optional(toRecord(rows)) : std::nullopt;
}

oz::message Query::page(Database& database, std::uint32_t position, std::uint32_t wanted) const {
    wanted = std::min(wanted, kMaxRecordsInReply);
    // One more than is wanted tells whether more follow.
    std::int64_t limit = wanted + 1;
    std::int64_t skipped = position;
    bool isFromEnd = false;
    if (position >= kLatePosition) {
        std::int64_t const remaining = std::max<std::int64_t>(std::int64_t{count(database)} - position, 0);
        limit = std::min(limit, remaining);
        isFromEnd = remaining - limit < position;
        skipped = isFromEnd ? remaining - limit : position;
    }

    oz::message reply;
    std::vector<oz::message> records;
    std::size_t size = 0;
    for (Rows rows = select(database, skipped, limit, isFromEnd); rows.next();) {
        if (records.size() == wanted || size >= kReplyTextSize) {
            reply.insert(key::position, position + static_cast<std::uint32_t>(records.size()));
            break;
        }
        size += textSize(records.emplace_back(toRecord(rows)));
    }
    reply.insert(key::objects, std::move(records));
    return reply;
}

std::uint32_t Query::remove(Database& database) const {
    if (type_->isCountedOnRemoval && filters_ == 0) {
        database.run(fmt::format("DELETE FROM {}{}", type_->countTable, ownerConditions_), arguments_);
    } else if (type_->isCountedOnRemoval) {
        database.run(
            fmt::format("UPDATE {0} SET records = records - (SELECT count(*) FROM {1}{2} AND {3} = {0}.owner_id)",
                        type_->countTable, type_->table, conditions_, type_->owner),
            arguments_);
    }
    return static_cast<std::uint32_t>(database.run("DELETE FROM " + source(), arguments_));
}

std::string Query::conditionsAnd() const {
    return conditions_.empty() ? " WHERE " : conditions_ + " AND ";
}

std::string Query::source() const {
    return std::string(type_->table) + conditions_;
}

/// Naming every owner excludes nothing, but lets SQLite merge the first entries of each from an index.
std::string Query::sortedSource() const {
    bool const needsOwners = conditions_.empty() && !sortKeys_.empty() && sortKeys_.front().field->isSortedPerOwner;
    return needsOwners ? fmt::format("{} WHERE {} IN (SELECT id FROM customers)", type_->table, type_->owner)
                       : source();
}

std::string Query::ordering(bool isReversed) const {
    std::string terms;
    for (auto const& [field, isDescending] : sortKeys_) {
        // The plus keeps SQLite from walking that whole index in search of a few records that match.
        terms += fmt::format("{}{}{}{}, ", field->isSortedPerOwner && filters_ != 0 ? "+" : "", field->column,
                             field->isText() ? " COLLATE NOCASE" : "", isDescending != isReversed ? " DESC" : "");
    }
    return terms + (isReversed ? "id DESC" : "id");
}

Rows Query::select(Database& database, std::int64_t skipped, std::int64_t limit, bool isFromEnd) const {
    std::string columns = "id";
    for (Field const& field : type_->fields)
        appendJoined(columns, ", ", field.column);

    std::vector<SqlValue> arguments = arguments_;
    arguments.insert(arguments.end(), {limit, skipped});
    std::size_t const limitParameter = arguments.size() - 1, offsetParameter = arguments.size();
    if (!isFromEnd && (sortKeys_.empty() || isFew())) {
        return database.query(fmt::format("SELECT {} FROM {} ORDER BY {} LIMIT ?{} OFFSET ?{}", columns, sortedSource(),
                                          ordering(false), limitParameter, offsetParameter),
                              arguments);
    }

    // Only ids go through the sorter; whole records are read for the page alone.
    // The newest first is the usual view, and an index of all records holds each owner's in that order: it is quicker
    // than the parts, which sort all the open ones.
    bool const isNewestFirst = !sortKeys_.empty() && filters_ == 0 && !isFromEnd &&
                               sortKeys_.front().field->isSortedPerOwner && sortKeys_.front().isDescending;
    bool const isMerged = !type_->openPart.empty() && !sortKeys_.empty() && !isOpenOnly_ && !isNewestFirst;
    std::string const ids = isMerged ? mergedIds(isFromEnd, limitParameter, offsetParameter)
                                     : sortedIds(isFromEnd, limitParameter, offsetParameter);
    return database.query(
        fmt::format("SELECT {} FROM {} WHERE id IN ({}) ORDER BY {}", columns, type_->table, ids, ordering(false)),
        arguments);
}

/// SQLite would rather take an index that holds fewer of the open records, and then read each of them.
std::string Query::openSource(std::size_t openPartFilters) const {
    bool const isCovered = !type_->openIndex.empty() && filters_ == openPartFilters;
    return isCovered ? fmt::format("{} INDEXED BY {}", type_->table, type_->openIndex) : std::string(type_->table);
}

std::string Query::sortedIds(bool isReversed, std::size_t limit, std::size_t offset) const {
    std::string const source = isOpenOnly_ ? openSource(1) + conditions_ : sortedSource();
    return fmt::format("SELECT id FROM {} ORDER BY {} LIMIT ?{} OFFSET ?{}", source, ordering(isReversed), limit,
                       offset);
}

/// The open records are few and sorted as they are read; the others come in order from an index of the sort column.
/// SQLite merges the two.
std::string Query::mergedIds(bool isReversed, std::size_t limit, std::size_t offset) const {
    std::string keys, terms;
    for (std::size_t i = 0; i < sortKeys_.size(); ++i) {
        auto const& [field, isDescending] = sortKeys_[i];
        keys += fmt::format(", {} AS k{}", field->column, i);
        terms += fmt::format("k{}{}{}, ", i, field->isText() ? " COLLATE NOCASE" : "",
                             isDescending != isReversed ? " DESC" : "");
    }
    std::string parts = fmt::format("SELECT id{} FROM {}{}{}", keys, openSource(0), conditionsAnd(), type_->openPart);
    for (std::string const& part : closedParts())
        parts += fmt::format(" UNION ALL SELECT id{} FROM {}", keys, part);
    return fmt::format("SELECT id FROM ({} ORDER BY {}id{} LIMIT ?{} OFFSET ?{})", parts, terms,
                       isReversed ? " DESC" : "", limit, offset);
}

/// A narrow condition, or a short range, finds its few records through an index of the main file; otherwise those that
/// the copy has taken are read from it, in order, and the rest from the main file.
std::vector<std::string> Query::closedParts() const {
    std::string const where = conditionsAnd();
    if (type_->sortedCopy.empty() || isFew())
        return {fmt::format("{}{}NOT {}", type_->table, where, type_->openPart)};
    return {fmt::format("{}{}NOT {} AND {}", type_->table, where, type_->openPart, type_->unsorted),
            fmt::format("{}{}id NOT IN ({})", type_->sortedCopy, where, type_->unsortedIds)};
}

oz::message Query::toRecord(Rows const& row) const {
    oz::message record;
    record.reserve(type_->fields.size() + 1);
    record.insert(key::id, static_cast<std::uint32_t>(row.integer(0)));
    int column = 0;
    for (Field const& field : type_->fields)
        field.read(row, ++column, record);
    return record;
}

}  // namespace varnel::db
