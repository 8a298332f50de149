#include "dictionary_database.h"

#include "dictionary/slcb_table.h"

#include <sqlite3.h>

namespace quillon {
namespace {

constexpr const char* Collation = "JETTEXT";

unsigned char fold(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Bytes one GBK character takes at `p`: two for a lead byte with a trail byte after it.
size_t characterLength(std::string_view s, size_t p) {
    const auto c = static_cast<unsigned char>(s[p]);
    return c >= 0x81 && c <= 0xFE && p + 1 < s.size() ? 2 : 1;
}

bool sameCharacter(std::string_view a, size_t pa, size_t la, std::string_view b, size_t pb,
                   size_t lb) {
    if (la != lb)
        return false;
    if (la == 1)
        return fold(static_cast<unsigned char>(a[pa])) == fold(static_cast<unsigned char>(b[pb]));
    return a.substr(pa, la) == b.substr(pb, lb);
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareIgnoringLatinCase(
        std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

std::string_view textArgument(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(v)))
                : std::string_view();
}

// like(pattern, text), which SQLite calls for "text LIKE pattern".
void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, likeMatches(textArgument(argv[0]), textArgument(argv[1])));
}

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

int compareIgnoringLatinCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = fold(static_cast<unsigned char>(a[i]));
        const int cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool likeMatches(std::string_view pattern, std::string_view text) {
    // Greedy matching with one remembered "%": linear in practice, never exponential.
    size_t p = 0, t = 0;
    size_t starPattern = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            starPattern = ++p;
            starText = t;
            continue;
        }
        const size_t lt = characterLength(text, t);
        if (p < pattern.size()) {
            const size_t lp = characterLength(pattern, p);
            if ((pattern[p] == '_' && lp == 1) || sameCharacter(pattern, p, lp, text, t, lt)) {
                p += lp;
                t += lt;
                continue;
            }
        }
        if (starPattern == std::string_view::npos)
            return false;
        p = starPattern;
        starText += characterLength(text, starText);
        t = starText;
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

DictionaryDatabase::DictionaryDatabase() {
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
        SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DatabaseError("cannot create the look-up database: " + message);
    }
    try {
        check(m_db,
              sqlite3_create_collation(m_db, Collation, SQLITE_UTF8, nullptr, collate),
              "collation");
        check(m_db,
              sqlite3_create_function(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                      nullptr, likeFunction, nullptr, nullptr),
              "like");
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

DictionaryDatabase::DictionaryDatabase(const std::vector<DictionaryRecord>& records)
    : DictionaryDatabase() {
    for (const auto& record : records)
        insert(record);
    finishLoading();
}

void DictionaryDatabase::insert(const DictionaryRecord& record) { m_store.append(record); }
void DictionaryDatabase::insert(const RecordFields& fields) { m_store.append(fields); }

void DictionaryDatabase::finishLoading() {
    m_store.finish();
    createSlcbTable(m_db, m_store);
}

DictionaryDatabase::~DictionaryDatabase() { sqlite3_close(m_db); }

} // namespace quillon
