#pragma once

namespace varnel::db {

/// Puts SQLite's own page cache behind a thin layer that keeps it from walking all of itself at every commit.
///
/// When SQLite splits a page of a tree, it renumbers the new pages so that they lie in order in the file, and it parks
/// one of them meanwhile at the number of the page that holds the file's lock bytes, 1 GB into the file. The cache
/// notes that number as the highest that it holds. At each commit it drops what lies past the end of the database,
/// and with that number on its note it walks its whole table to find it: a tenth of the accounting's time went there,
/// in a database of less than 1 GB. This layer parks such a page at number 0 instead, which SQLite never uses.
///
/// Must be called before SQLite is first used; returns whether it took effect.
bool installPageCache();

}  // namespace varnel::db
