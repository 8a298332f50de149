#include "jet_writer.h"

#include "jet_writer_catalog.h"
#include "jet_writer_file.h"
#include "jet_writer_pages.h"
#include "jet_writer_rows.h"
#include "jet_writer_table.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// The file, page by page:
//   0        header: version, code page, sort order, creation date, masked password
//   1        the database's map of free pages
//   2..5     definitions of MSysObjects, MSysACEs, MSysQueries, MSysRelationships
//   then     the pages holding every usage map (rows of 69 bytes)
//   then     MSysObjects' rows, then the user table's definition
//   then     the user table's data pages and long-value pages, as the rows fill them
//   last     reference pages for usage maps too wide for the inline form

namespace quillon::jet {

namespace {

using namespace writer;

constexpr size_t MaxNameLength = 64;
constexpr size_t MaxColumns = 255;
constexpr size_t MaxPasswordLength = PasswordLength / 2;
constexpr double UnixEpochAsOleDate = 25569.0;

double oleNow() {
    using namespace std::chrono;
    const auto seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return UnixEpochAsOleDate + seconds / 86400.0;
}

bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

// The rules the Jet engine puts on object names.
std::u16string checkedName(const std::string& path, const std::string& what,
                           const std::string& utf8) {
    const std::u16string name = utf8ToUtf16(utf8);
    auto fail = [&](const std::string& cause) {
        throw JetError(path + ": " + what + " \"" + utf8 + "\" " + cause);
    };
    if (name.empty())
        throw JetError(path + ": " + what + " has no name");
    if (name.size() > MaxNameLength)
        fail("is longer than " + std::to_string(MaxNameLength) + " characters");
    if (name.front() == u' ')
        fail("begins with a space");
    for (char16_t c : name)
        if (c < 0x20 || c == 0xFEFF || std::u16string_view(u".!`[]").find(c) != std::u16string::npos)
            fail("holds a character a Jet name cannot have");
    return name;
}

TableDef userTable(const std::string& path, const TableData& table) {
    TableDef def;
    def.name = checkedName(path, "the table", table.name);
    if (sameNameIgnoringCase(std::u16string_view(def.name).substr(0, 4), u"MSys"))
        throw JetError(path + ": the table \"" + table.name +
                           "\" has a name the Jet engine keeps for its own tables");
    if (table.columns.empty() || table.columns.size() > MaxColumns)
        throw JetError(path + ": a table has 1 to " + std::to_string(MaxColumns) +
                       " columns, not " + std::to_string(table.columns.size()));
    for (const ColumnSpec& column : table.columns) {
        FieldDef field;
        field.name = checkedName(path, "the column", column.name);
        for (const FieldDef& earlier : def.fields)
            if (sameNameIgnoringCase(earlier.name, field.name))
                throw JetError(path + ": two columns are named \"" + column.name + "\"");
        field.type = column.type == ColumnType::Memo ? FieldType::Memo : FieldType::Text;
        field.compressedText = true;
        def.fields.push_back(std::move(field));
    }
    return def;
}

std::u16string checkedPassword(const std::string& path, const std::string& utf8) {
    const std::u16string password = utf8ToUtf16(utf8);
    if (password.size() > MaxPasswordLength)
        throw JetError(path + ": a database password has at most " +
                       std::to_string(MaxPasswordLength) + " characters");
    if (password.find(u'\0') != std::u16string::npos)
        throw JetError(path + ": a database password cannot hold a NUL character");
    return password;
}

// Usage maps are rows on pages of their own; each table and each long-value column has two,
// the pages it owns and those with free space, and rows are handed out in that order.
class UsageMaps {
public:
    static constexpr size_t RowsPerPage =
        std::min(MaxRowsPerPage, (PageSize - RowPageHeader) / (UsageMapRowSize + 2));

    UsageMaps(PageFile& file, size_t rows) : m_file(file) {
        for (size_t k = 0; k < (rows + RowsPerPage - 1) / RowsPerPage; ++k)
            m_pages.push_back(file.allocate());
        m_rows.resize(rows);
    }

    RowPointer pointer(size_t row) const {
        return m_pages[row / RowsPerPage] << 8 | static_cast<RowPointer>(row % RowsPerPage);
    }

    void set(size_t row, const std::vector<std::uint32_t>& pages) {
        m_rows[row] = usageMapRow(pages, [this] { return m_file.allocate(); }, m_references);
    }

    void write() {
        for (size_t k = 0; k < m_pages.size(); ++k) {
            RowPage page(0);
            for (size_t row = k * RowsPerPage; row < std::min(m_rows.size(), (k + 1) * RowsPerPage);
                 ++row)
                page.add(m_rows[row]);
            m_file.write(m_pages[k], page.image());
        }
        for (const ReferencePage& ref : m_references)
            m_file.write(ref.number, ref.image);
    }

private:
    PageFile& m_file;
    std::vector<std::uint32_t> m_pages;
    std::vector<std::array<std::uint8_t, UsageMapRowSize>> m_rows;
    std::vector<ReferencePage> m_references;
};

// A table's usage-map rows and the pages they list.
struct TableMaps {
    size_t firstRow = 0;
    std::vector<std::uint32_t> pages;
    std::vector<std::vector<std::uint32_t>> longValuePages;

    static size_t rowsFor(const TableLayout& layout) {
        return 2 + 2 * layout.longValueColumns().size();
    }

    DefinitionRefs refs(const UsageMaps& maps, std::uint32_t rowCount) const {
        DefinitionRefs r;
        r.rowCount = rowCount;
        r.usedPages = maps.pointer(firstRow);
        r.freePages = maps.pointer(firstRow + 1);
        for (size_t k = 0; k < longValuePages.size(); ++k)
            r.longValueMaps.push_back(
                {maps.pointer(firstRow + 2 + 2 * k), maps.pointer(firstRow + 3 + 2 * k)});
        return r;
    }

    // A file written whole has no free space worth listing: free-space maps stay empty.
    void fill(UsageMaps& maps) const {
        maps.set(firstRow, pages);
        maps.set(firstRow + 1, {});
        for (size_t k = 0; k < longValuePages.size(); ++k) {
            maps.set(firstRow + 2 + 2 * k, longValuePages[k]);
            maps.set(firstRow + 3 + 2 * k, {});
        }
    }
};

void writeDefinition(PageFile& file, const TableLayout& layout, const DefinitionRefs& refs,
                     const std::vector<std::uint32_t>& pages) {
    const auto images = definitionPages(tableDefinition(layout, refs), pages);
    for (size_t k = 0; k < images.size(); ++k) {
        Page page;
        std::copy(images[k].begin(), images[k].end(), page.begin());
        file.write(pages[k], page);
    }
}

} // namespace

void writeDatabase(const std::string& path, const TableData& table, const WriteOptions& options) {
    const TableLayout user(userTable(path, table));
    HeaderFields header;
    header.password = checkedPassword(path, options.password);
    if (!std::isfinite(options.creationDate))
        throw JetError(path + ": the creation date is not a number");
    header.creationDate = options.creationDate != 0 ? options.creationDate : oleNow();

    std::vector<TableLayout> system;
    for (TableDef& def : systemTables())
        system.emplace_back(std::move(def));

    PageFile file(path);
    const std::uint32_t headerPageNumber = file.allocate();
    const std::uint32_t globalMapPage = file.allocate();
    std::vector<std::uint32_t> systemPages;
    for (size_t i = 0; i < system.size(); ++i)
        systemPages.push_back(file.allocate());

    std::vector<TableMaps> maps(system.size() + 1);
    size_t mapRows = 0;
    for (size_t i = 0; i <= system.size(); ++i) {
        const TableLayout& layout = i < system.size() ? system[i] : user;
        maps[i].firstRow = mapRows;
        maps[i].longValuePages.resize(layout.longValueColumns().size());
        mapRows += TableMaps::rowsFor(layout);
    }
    UsageMaps usageMaps(file, mapRows);

    // The catalog's rows name the user table by its definition page, so that page comes first.
    std::vector<std::uint32_t> userPages(
        definitionPageCount(tableDefinition(user, maps.back().refs(usageMaps, 0)).size()));
    for (auto& page : userPages)
        page = file.allocate();
    const auto catalogRowsData =
        catalogRows(system[0], systemPages, user.def().name, userPages[0], header.creationDate);
    std::vector<std::uint32_t>& catalogPages = maps[0].pages;
    RowPage catalogPage(CatalogDefinitionPage);
    for (const auto& row : catalogRowsData) {
        if (catalogPage.empty() || !catalogPage.fits(row.size())) {
            if (!catalogPage.empty())
                file.write(catalogPages.back(), catalogPage.image());
            catalogPage = RowPage(CatalogDefinitionPage);
            catalogPages.push_back(file.allocate());
        }
        catalogPage.add(row);
    }
    file.write(catalogPages.back(), catalogPage.image());

    TableWriter rows(file, user, userPages[0], path);
    for (const auto& row : table.rows)
        rows.add(row);
    rows.finish();
    maps.back().pages = rows.dataPages();
    for (size_t k = 0; k < rows.longValues().size(); ++k)
        maps.back().longValuePages[k] = rows.longValues()[k].pages();

    for (size_t i = 0; i < system.size(); ++i) {
        const std::uint32_t rowCount = i == 0 ? static_cast<std::uint32_t>(catalogRowsData.size()) : 0;
        writeDefinition(file, system[i], maps[i].refs(usageMaps, rowCount), {systemPages[i]});
    }
    writeDefinition(file, user, maps.back().refs(usageMaps, rows.rowCount()), userPages);
    for (const TableMaps& m : maps)
        m.fill(usageMaps);
    usageMaps.write();

    file.write(globalMapPage, globalUsagePage(file.pageCount()));
    file.write(headerPageNumber, headerPage(header));
    file.commit();
}

} // namespace quillon::jet
