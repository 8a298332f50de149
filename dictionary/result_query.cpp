#include "result_query.h"

#include <algorithm>
#include <sqlite3.h>

namespace quillon {

void ResultQuery::close() {
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_current = -1;
}

void ResultQuery::open() {
    close();
    std::string text;
    for (size_t i = 0; i < m_sql.size(); ++i)
        text += (i ? "\r\n" : "") + m_sql[i];

    sqlite3* db = m_database.handle();
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, &rest) !=
        SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db));
    if (!statement)
        throw DatabaseError("the query text holds no statement");

    std::vector<std::string> columns;
    const int columnCount = sqlite3_column_count(statement);
    for (int c = 0; c < columnCount; ++c)
        columns.emplace_back(sqlite3_column_name(statement, c));
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row(static_cast<size_t>(columnCount));
        for (int c = 0; c < columnCount; ++c) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            if (value)
                row[c].assign(value, static_cast<size_t>(sqlite3_column_bytes(statement, c)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw DatabaseError(sqlite3_errmsg(db));

    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : 0;
    m_open = true;
}

void ResultQuery::setCurrent(int index) {
    if (m_rows.empty())
        return;
    m_current = std::clamp(index, 0, recordCount() - 1);
}

bool ResultQuery::locate(const std::string& vuv) {
    const int column = columnIndex("vuv");
    if (column < 0)
        return false;
    int caseless = -1;
    for (int i = 0; i < recordCount(); ++i) {
        const std::string& value = m_rows[i][column];
        if (value == vuv) {
            m_current = i;
            return true;
        }
        if (caseless < 0 && compareIgnoringLatinCase(value, vuv) == 0)
            caseless = i;
    }
    if (caseless < 0)
        return false;
    m_current = caseless;
    return true;
}

int ResultQuery::columnIndex(const std::string& column) const {
    auto it = std::find(m_columns.begin(), m_columns.end(), column);
    return it == m_columns.end() ? -1 : static_cast<int>(it - m_columns.begin());
}

std::string ResultQuery::field(const std::string& column) const {
    return m_current < 0 ? std::string() : fieldAt(m_current, column);
}

std::string ResultQuery::fieldAt(int row, const std::string& column) const {
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= recordCount())
        return {};
    return m_rows[row][c];
}

} // namespace quillon
