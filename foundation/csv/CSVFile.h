#pragma once
// Comma- or tab-separated text tables: rows end in "\r\n" (empty rows dropped), cells split at
// every "," and every tab (no quoting), row 0 names the columns.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Row 0 names, row 1 describes, data from row 2.
class CSVFile {
public:
    std::map<std::string, int, std::less<>> NameToCol;
    std::string m_Path;
    std::vector<std::vector<std::string>> Elem;

    // The text resource at that path; null when there is none or it has fewer than two rows.
    // A repeated column name throws std::invalid_argument.
    static std::unique_ptr<CSVFile> CreateCSVFile(std::string_view strPath);
    static std::unique_ptr<CSVFile> CreateCSVFileFromMemory(std::string_view text);

    int RowNum() const { return static_cast<int>(Elem.size()) - 2; }
    int ColNum() const { return static_cast<int>(NameToCol.size()); }
    int GetColNumByName(std::string_view name) const;
    // The empty text for a missing row, column or cell.
    const std::string& GetData(int row, int col) const;
    const std::string& GetData(int row, std::string_view colName) const;
    const std::string& GetPath() const { return m_Path; }
};

namespace CSVText {
// The table's rows of cells; a UTF-8 byte order mark in front is dropped.
std::vector<std::vector<std::string>> Split(std::string_view text);
// Column name -> number from row 0; a repeated name throws std::invalid_argument.
std::map<std::string, int, std::less<>> ColumnNames(const std::vector<std::vector<std::string>>& rows);
// The column number of a name, -1 when absent.
int ColumnOf(const std::map<std::string, int, std::less<>>& names, std::string_view name);
// A table of either kind from the text resource at `path`, its path noted; null when none.
template <class Table>
std::unique_ptr<Table> FromResource(std::string_view path);
// The cell of table row `row`, or the empty text.
const std::string& Cell(const std::vector<std::vector<std::string>>& rows, int row, int col);
}  // namespace CSVText

#include "foundation/resources/ResourceFiles.h"

template <class Table>
std::unique_ptr<Table> CSVText::FromResource(std::string_view path) {
    auto text = Vantor::Foundation::LoadResourceBytes(path);
    if (!text) return nullptr;
    auto file = Table::CreateCSVFileFromMemory(*text);
    if (file) file->m_Path = std::string(path);
    return file;
}
