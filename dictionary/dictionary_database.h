#pragma once
// The open dictionary: table slcb in an in-memory SQLite database, where every look-up runs
// its own SQL text, compared as the Jet engine compares text (Latin letters without regard to
// case; GBK characters whole). The rows themselves live in a compact store that answers the
// key conditions (see slcb_table.h).

#include "dictionary/dictionary_record.h"
#include "dictionary/dictionary_store.h"

#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace quillon {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DictionaryDatabase {
public:
    // An empty table slcb, ready to take records.
    DictionaryDatabase();
    // Takes the records of slcb (GBK, meaning texts enciphered) into the database.
    explicit DictionaryDatabase(const std::vector<DictionaryRecord>& records);
    ~DictionaryDatabase();
    DictionaryDatabase(const DictionaryDatabase&) = delete;
    DictionaryDatabase& operator=(const DictionaryDatabase&) = delete;

    // Loading: insert each record, then finish once, which indexes the keys.
    void reserve(size_t textBytes) { m_store.reserve(textBytes); }
    void insert(const DictionaryRecord& record);
    void insert(const RecordFields& fields);
    void finishLoading();

    sqlite3* handle() const { return m_db; }
    size_t recordCount() const { return m_store.size(); }

private:
    DictionaryStore m_store;
    sqlite3* m_db = nullptr;
};

// Text comparison as the look-up needs it, exposed for tests and the reference grid:
// negative, zero or positive like strcmp, ASCII letters folded.
int compareIgnoringLatinCase(std::string_view a, std::string_view b);

// Pattern matching of LIKE: "%" any run of characters, "_" any one character (a GBK
// double-byte character counts as one), Latin letters without regard to case.
bool likeMatches(std::string_view pattern, std::string_view text);

} // namespace quillon
