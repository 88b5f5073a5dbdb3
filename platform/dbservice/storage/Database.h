#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/dbservice/Status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace varnel::db {

/// A function of numbers. Bound to a parameter, a statement can use it as `call(?1, a, b)`.
struct SqlFunction;
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, SqlFunction const*>;
struct SqlFunction : std::function<SqlValue(std::span<std::int64_t const>)> {
    using function::function;
};

class Rows;

/// A connection to an SQLite file, for one thread at a time.
///
/// Failure is sticky, as with a stream: after the first one, statements do nothing and queries have no rows until
/// `takeFailure`. So a piece of work reads top to bottom and is checked once, at its end.
class Database {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    Database() = default;
    ~Database() { close(); }
    Database(Database const&) = delete;
    Database& operator=(Database const&) = delete;

    /// A file that this creates has mode 0600. SQLite's default file system serves it unless another is named.
    Status open(std::string const& path, Mode mode, char const* fileSystem = nullptr);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    /// Arguments are numbers, texts, `nullptr` or `SqlValue`s, one to a parameter. Statements are prepared once.
    template <typename... Args>
    Rows query(std::string_view sql, Args const&... arguments);
    Rows query(std::string_view sql, std::vector<SqlValue> const& arguments);

    /// Runs a statement and returns how many rows it changed.
    template <typename... Args>
    std::int64_t run(std::string_view sql, Args const&... arguments);

    /// The first column of the first row; 0 when there is none.
    template <typename... Args>
    std::int64_t number(std::string_view sql, Args const&... arguments);

    /// Runs statements that have no parameters.
    void script(std::string const& sql);

    std::uint32_t lastInsertedId() const;
    /// Grows with every row written through this connection.
    std::int64_t totalChanges() const;
    bool isInTransaction() const;
    /// In a transaction that has written, or begun to write, to the database.
    bool isWriting() const;

    /// While a test is set, a statement fails with `error::timeout` soon after it turns true.
    void interruptWhen(std::function<bool()> test);

    bool hasFailed() const { return !failure_.ok(); }
    /// A broken unique constraint is `error::alreadyExists`, a broken foreign key `error::inUse`.
    Status takeFailure() { return std::exchange(failure_, {}); }

    /// For the parts of SQLite that this class does not cover.
    sqlite3* handle() const { return handle_; }

private:
    friend class Rows;

    /// Statements are long and differ towards their end.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const;
    };
    using Statements = std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>>;

    Statements::node_type borrow(std::string_view sql);
    void giveBack(Statements::node_type statement);
    void forgetStatements();
    std::int64_t lastChanges() const;
    bool isUsable();
    void fail();

    sqlite3* handle_ = nullptr;
    Statements idle_;
    std::function<bool()> shouldInterrupt_;
    Status failure_;
};

/// The result of a query, read row by row.
class Rows {
public:
    Rows(Rows&&) = default;
    ~Rows();

    /// Moves to the next row and reads its first columns into `values`; false when there is none.
    template <typename... Values>
    bool next(Values&... values) {
        if (!step())
            return false;
        [[maybe_unused]] int column = 0;
        (read(column++, values), ...);
        return true;
    }

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;

private:
    friend class Database;

    Rows(Database& database, std::string_view sql) : database_(database), statement_(database.borrow(sql)) {}

    void bind(std::integral auto number) { bindInteger(static_cast<std::int64_t>(number)); }
    template <typename Enum>
    requires std::is_enum_v<Enum>
    void bind(Enum number) { bindInteger(number); }
    void bind(std::string_view text);
    void bind(char const* text) { bind(std::string_view(text)); }
    void bind(std::nullptr_t) { ++bound_; }
    void bind(SqlFunction const* function);
    void bind(std::same_as<SqlValue> auto const& value) {
        std::visit([this](auto const& content) { this->bind(content); }, value);
    }
    void bindInteger(std::int64_t number);

    template <std::integral Number>
    void read(int column, Number& number) const {
        number = static_cast<Number>(integer(column));
    }
    void read(int column, std::string& value) const { value = text(column); }

    bool step();

    Database& database_;
    Database::Statements::node_type statement_;
    int bound_ = 0;
};

template <typename... Args>
Rows Database::query(std::string_view sql, Args const&... arguments) {
    Rows rows(*this, sql);
    (rows.bind(arguments), ...);
    return rows;
}

template <typename... Args>
std::int64_t Database::run(std::string_view sql, Args const&... arguments) {
    query(sql, arguments...).next();
    return lastChanges();
}

template <typename... Args>
std::int64_t Database::number(std::string_view sql, Args const&... arguments) {
    std::int64_t value = 0;
    query(sql, arguments...).next(value);
    return value;
}

}  // namespace varnel::db
