#include "platform/dbservice/storage/Database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include <array>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Trace.h"
#include "platform/dbservice/storage/PageCache.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

constexpr std::size_t kMaxIdleStatements = 200;
constexpr std::size_t kHashedTail = 32;
constexpr int kSavepointMemory = 128 << 10;
constexpr int kStepsBetweenInterruptTests = 2000;
constexpr int kBusyTimeoutMs = 2000;
/// As much of each file as SQLite was built to map: it caps this at its own limit.
constexpr sqlite3_int64 kMappedBytes = sqlite3_int64{1} << 40;
constexpr char const* kFunctionType = "SqlFunction";

void callFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    std::array<std::int64_t, 4> numbers{};
    std::span const arguments(values, static_cast<std::size_t>(count));
    if (arguments.empty() || arguments.size() > numbers.size() + 1)
        return;
    auto const* const function = static_cast<SqlFunction const*>(sqlite3_value_pointer(arguments[0], kFunctionType));
    if (!function)
        return;

    for (std::size_t i = 1; i < arguments.size(); ++i)
        numbers[i - 1] = sqlite3_value_int64(arguments[i]);
    SqlValue const result = (*function)(numbers);
    if (auto const* const number = std::get_if<std::int64_t>(&result))
        sqlite3_result_int64(context, *number);
    else if (auto const* const text = std::get_if<std::string>(&result))
        sqlite3_result_text64(context, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Status describeFailure(sqlite3* handle) {
    switch (sqlite3_extended_errcode(handle)) {
    case SQLITE_CONSTRAINT_UNIQUE: return {error::alreadyExists, "such a record already exists"};
    case SQLITE_CONSTRAINT_FOREIGNKEY: return {error::inUse, "other records depend on this one"};
    case SQLITE_INTERRUPT: return {error::timeout, "the request took too long"};
    case SQLITE_READONLY: return {error::busy, "the database cannot be changed at the moment; try again shortly"};
    case SQLITE_FULL: return {error::failed, "the disk is full; make room in the data directory"};
    default: return {error::failed, fmt::format("the database failed: {}", sqlite3_errmsg(handle))};
    }
}

}  // namespace

std::size_t Database::Hash::operator()(std::string_view sql) const {
    return std::hash<std::string_view>()(sql.substr(sql.size() - std::min(sql.size(), kHashedTail))) + sql.size();
}

Status Database::open(std::string const& path, Mode mode, char const* fileSystem) {
    close();
    [[maybe_unused]] static bool const configured = [] {
        // Counting allocations would put every connection's behind one lock.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // What a statement or savepoint must be able to undo stays in memory up to this size, and past it goes to a
        // file until the transaction ends. The statement that closes a session changes more than SQLite's own 64 kB,
        // after which each page that the rest of the batch changes was written there too: three times as many
        // writes as the log's. SQLite 3.40 fails with "disk is full" once this is much above 128 kB.
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kSavepointMemory);
        // A page read from a mapped file is used where it lies: no call into the kernel and no copy, which matters
        // once the files are much larger than the page cache, as the history makes them. The mapping can only be
        // read, and SQLite still writes with calls, so no stray write of the process reaches a file through it. A
        // disk that fails to read then stops the service, whose parent starts it again, in place of failing the one
        // statement.
        sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, kMappedBytes, kMappedBytes);
        return installPageCache();
    }();
    // SQLite would let everybody read a new file. Its journals take the mode of the database.
    if (mode == Mode::Create)
        FileDescriptor const created(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));

    int const access = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.c_str(), &handle_, access | SQLITE_OPEN_NOMUTEX, fileSystem) != SQLITE_OK) {
        Status failure{error::failed, fmt::format("cannot open {}: {}", path, sqlite3_errmsg(handle_))};
        close();
        return failure;
    }
    sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    sqlite3_create_function(handle_, "call", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, callFunction, nullptr,
                            nullptr);
    return {};
}

void Database::close() {
    forgetStatements();
    sqlite3_close(std::exchange(handle_, nullptr));
    failure_ = {};
}

Rows Database::query(std::string_view sql, std::vector<SqlValue> const& arguments) {
    Rows rows(*this, sql);
    for (SqlValue const& argument : arguments)
        rows.bind(argument);
    return rows;
}

void Database::script(std::string const& sql) {
    if (isUsable() && sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

std::uint32_t Database::lastInsertedId() const {
    return handle_ ? static_cast<std::uint32_t>(sqlite3_last_insert_rowid(handle_)) : 0;
}

std::int64_t Database::lastChanges() const {
    return hasFailed() ? 0 : sqlite3_changes64(handle_);
}

std::int64_t Database::totalChanges() const {
    return handle_ ? sqlite3_total_changes64(handle_) : 0;
}

bool Database::isInTransaction() const {
    return handle_ && !sqlite3_get_autocommit(handle_);
}

bool Database::isWriting() const {
    return handle_ && sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE;
}

void Database::interruptWhen(std::function<bool()> test) {
    shouldInterrupt_ = std::move(test);
    auto const ask = [](void* self) { return int{static_cast<Database*>(self)->shouldInterrupt_()}; };
    if (handle_)
        sqlite3_progress_handler(handle_, shouldInterrupt_ ? kStepsBetweenInterruptTests : 0, ask, this);
}

Database::Statements::node_type Database::borrow(std::string_view sql) {
    if (!isUsable())
        return {};
    if (auto const found = idle_.find(sql); found != idle_.end())
        return idle_.extract(found);

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        fail();
        return {};
    }
    if (idle_.size() >= kMaxIdleStatements)
        forgetStatements();
    return idle_.extract(idle_.emplace(sql, statement).first);
}

void Database::giveBack(Statements::node_type statement) {
    sqlite3_reset(statement.mapped());
    sqlite3_clear_bindings(statement.mapped());
    if (auto const outcome = idle_.insert(std::move(statement)); !outcome.inserted)
        sqlite3_finalize(outcome.node.mapped());
}

void Database::forgetStatements() {
    for (auto const& [sql, statement] : idle_)
        sqlite3_finalize(statement);
    idle_.clear();
}

bool Database::isUsable() {
    if (!handle_ && !hasFailed())
        failure_ = {error::failed, "the database is not open"};
    return !hasFailed();
}

void Database::fail() {
    failure_ = describeFailure(handle_);
    tdout("Database: {}", sqlite3_errmsg(handle_));
}

Rows::~Rows() {
    if (statement_)
        database_.giveBack(std::move(statement_));
}

bool Rows::isNull(int column) const {
    return sqlite3_column_type(statement_.mapped(), column) == SQLITE_NULL;
}

std::int64_t Rows::integer(int column) const {
    return sqlite3_column_int64(statement_.mapped(), column);
}

std::string_view Rows::text(int column) const {
    auto const* const bytes = reinterpret_cast<char const*>(sqlite3_column_text(statement_.mapped(), column));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_.mapped(), column))};
}

void Rows::bindInteger(std::int64_t number) {
    if (statement_)
        sqlite3_bind_int64(statement_.mapped(), ++bound_, number);
}

void Rows::bind(std::string_view text) {
    if (statement_) {
        sqlite3_bind_text64(statement_.mapped(), ++bound_, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

void Rows::bind(SqlFunction const* function) {
    if (statement_)
        sqlite3_bind_pointer(statement_.mapped(), ++bound_, const_cast<SqlFunction*>(function), kFunctionType, nullptr);
}

bool Rows::step() {
    if (!statement_ || database_.hasFailed())
        return false;
    int const outcome = sqlite3_step(statement_.mapped());
    if (outcome != SQLITE_ROW && outcome != SQLITE_DONE)
        database_.fail();
    return outcome == SQLITE_ROW;
}

}  // namespace varnel::db
