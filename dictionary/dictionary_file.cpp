#include "dictionary_file.h"

#include "dictionary/jet_writer.h"
#include "platform/text_encoding.h"

namespace quillon {

std::vector<DictionaryRecord> readDictionary(const std::string& path,
                                             const jet::ReadOptions& options) {
    jet::Table table = jet::readTable(path, DictionaryTable, options);

    const int vuvColumn = table.columnIndex("vuv");
    if (vuvColumn < 0)
        throw jet::JetError(path + ": table slcb has no column vuv");
    std::array<int, MeaningColumnCount> columns;
    for (int i = 0; i < MeaningColumnCount; ++i)
        columns[i] = table.columnIndex(meaningColumnName(i));

    std::vector<DictionaryRecord> records;
    records.reserve(table.rows.size());
    for (auto& row : table.rows) {
        DictionaryRecord record;
        record.vuv = utf8ToGbkLossy(row[vuvColumn]);
        for (int i = 0; i < MeaningColumnCount; ++i)
            if (columns[i] >= 0)
                record.meanings[i] = utf8ToGbkLossy(row[columns[i]]);
        records.push_back(std::move(record));
        row = {}; // the UTF-8 copy is no longer needed
    }
    return records;
}

std::unique_ptr<DictionaryDatabase> openDictionary(const std::string& path,
                                                   jet::ReadOptions options) {
    if (options.password.empty())
        options.password = DictionaryPassword;
    return std::make_unique<DictionaryDatabase>(readDictionary(path, options));
}

void writeDictionary(const std::string& path, const std::vector<DictionaryRecord>& records,
                     const std::string& password, double creationDate) {
    jet::TableData table;
    table.name = DictionaryTable;
    table.columns.push_back({"vuv", jet::ColumnType::Text});
    for (int i = 0; i < MeaningColumnCount; ++i)
        table.columns.push_back({meaningColumnName(i), jet::ColumnType::Memo});
    table.rows.reserve(records.size());
    for (const auto& record : records) {
        std::vector<std::string> row;
        row.reserve(1 + MeaningColumnCount);
        row.push_back(gbkToUtf8(record.vuv));
        for (const auto& text : record.meanings)
            row.push_back(gbkToUtf8(text));
        table.rows.push_back(std::move(row));
    }
    jet::WriteOptions options;
    options.password = password;
    options.creationDate = creationDate;
    jet::writeDatabase(path, table, options);
}

} // namespace quillon
