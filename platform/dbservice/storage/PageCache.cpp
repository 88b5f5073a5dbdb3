/*
 * Passes the calls of SQLite's page cache on to its own implementation, and changes one page
 * number on the way. `installPageCache` saves the original methods in `sqliteCache` and registers
 * the wrappers, which unwrap a `Cache` and call the saved method. Only `renumber` alters its
 * arguments, using the lock page that `create` worked out from the page size.
 */
#include "platform/dbservice/storage/PageCache.h"

#include <sqlite3.h>

#include <new>

namespace varnel::db {
namespace {

/// SQLite keeps the lock bytes at this offset, and no data in the page that holds them.
constexpr unsigned kLockBytes = 0x4000'0000;
/// SQLite numbers pages from 1.
constexpr unsigned kUnusedNumber = 0;

/// SQLite's own cache, which does all the work.
sqlite3_pcache_methods2 sqliteCache{};

struct Cache {
    sqlite3_pcache* inner;
    unsigned lockPage;
};

Cache* cache(sqlite3_pcache* handle) {
    return reinterpret_cast<Cache*>(handle);
}

int initialise(void* /*argument*/) {
    return sqliteCache.xInit ? sqliteCache.xInit(sqliteCache.pArg) : SQLITE_OK;
}

void shutDown(void* /*argument*/) {
    if (sqliteCache.xShutdown)
        sqliteCache.xShutdown(sqliteCache.pArg);
}

sqlite3_pcache* create(int pageSize, int extraSize, int isPurgeable) {
    sqlite3_pcache* const made = sqliteCache.xCreate(pageSize, extraSize, isPurgeable);
    if (!made)
        return nullptr;
    // Pages count from 1, so with pages of 1024 bytes the lock bytes at 1073741824 are in page
    // 1048576 + 1 = 1048577.
    auto* const wrapped = new (std::nothrow) Cache{made, kLockBytes / static_cast<unsigned>(pageSize) + 1};
    if (!wrapped)
        sqliteCache.xDestroy(made);
    return reinterpret_cast<sqlite3_pcache*>(wrapped);
}

void setSize(sqlite3_pcache* handle, int pages) {
    sqliteCache.xCachesize(cache(handle)->inner, pages);
}

int count(sqlite3_pcache* handle) {
    return sqliteCache.xPagecount(cache(handle)->inner);
}

sqlite3_pcache_page* fetch(sqlite3_pcache* handle, unsigned number, int create) {
    return sqliteCache.xFetch(cache(handle)->inner, number, create);
}

void unpin(sqlite3_pcache* handle, sqlite3_pcache_page* page, int discard) {
    sqliteCache.xUnpin(cache(handle)->inner, page, discard);
}

/// The only renumbering of a page to or from the lock page is SQLite's parking of it.
void renumber(sqlite3_pcache* handle, sqlite3_pcache_page* page, unsigned from, unsigned to) {
    Cache const& wrapped = *cache(handle);
    auto const park = [&](unsigned number) { return number == wrapped.lockPage ? kUnusedNumber : number; };
    // Both ends are translated. Parking page 7 becomes 7 to 0, and its later move to 9 becomes 0
    // to 9, so the inner cache looks for the page under the number that it was given.
    sqliteCache.xRekey(wrapped.inner, page, park(from), park(to));
}

void truncate(sqlite3_pcache* handle, unsigned limit) {
    sqliteCache.xTruncate(cache(handle)->inner, limit);
}

void destroy(sqlite3_pcache* handle) {
    Cache* const wrapped = cache(handle);
    sqliteCache.xDestroy(wrapped->inner);
    delete wrapped;
}

void shrink(sqlite3_pcache* handle) {
    sqliteCache.xShrink(cache(handle)->inner);
}

}  // namespace

bool installPageCache() {
    // The saving must come first: once the layer is registered, this would fetch the wrappers, and
    // each would call itself.
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &sqliteCache) != SQLITE_OK || !sqliteCache.xCreate)
        return false;
    // SQLite copies this structure, so a local one will do.
    sqlite3_pcache_methods2 const layer{
        .iVersion = 1,
        .pArg = nullptr,
        .xInit = initialise,
        .xShutdown = shutDown,
        .xCreate = create,
        .xCachesize = setSize,
        .xPagecount = count,
        .xFetch = fetch,
        .xUnpin = unpin,
        .xRekey = renumber,
        .xTruncate = truncate,
        .xDestroy = destroy,
        .xShrink = shrink,
    };
    return sqlite3_config(SQLITE_CONFIG_PCACHE2, &layer) == SQLITE_OK;
}

}  // namespace varnel::db
