#pragma once
// Table slcb inside SQLite, served from the dictionary store: SQLite parses and runs each
// look-up's own SQL text, and hands the key condition and the order by vuv to the store.

struct sqlite3;

namespace quillon {

class DictionaryStore;

// Creates the virtual table slcb over the store, which must outlive the connection. The
// collation named JETTEXT must already be registered on it.
void createSlcbTable(sqlite3* db, const DictionaryStore& store);

} // namespace quillon
