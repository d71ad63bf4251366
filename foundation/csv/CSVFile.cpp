/*
 * Cuts delimited text into rows of cells and serves them by data row and column. The CSVText
 * functions do the work on plain rows and are shared with CSVFileEx; CSVFile adds its own row
 * offset. Lookups by name go through the column map to a number, and a miss becomes -1, which Cell
 * answers with the empty text.
 */
#include "foundation/csv/CSVFile.h"

#include <stdexcept>


namespace CSVText {

namespace {
const std::string kEmpty;
}

std::vector<std::vector<std::string>> Split(std::string_view text) {
    // Left in place, the mark would become part of the first column's name and lookups of that
    // name would fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Row numbers therefore count non-empty lines, not lines of the source. A line holding
        // just "," is kept, as two empty cells.
        if (!line.empty()) {
            std::vector<std::string> cells;
            size_t cellStart = 0;
            while (true) {
                size_t cut = line.find_first_of(",\t", cellStart);
                // The rest of the line is the last cell, even when empty: "a,,b" gives three cells
                // and "a," gives two.
                if (cut == std::string_view::npos) {
                    cells.emplace_back(line.substr(cellStart));
                    break;
                }
                cells.emplace_back(line.substr(cellStart, cut - cellStart));
                cellStart = cut + 1;
            }
            rows.push_back(std::move(cells));
        }
        start = end + 2;
    }
    return rows;
}

std::map<std::string, int, std::less<>> ColumnNames(const std::vector<std::vector<std::string>>& rows) {
    std::map<std::string, int, std::less<>> names;
    if (rows.empty()) return names;
    for (size_t i = 0; i < rows[0].size(); ++i) {
        if (!names.emplace(rows[0][i], static_cast<int>(i)).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + rows[0][i]);
        }
    }
    return names;
}

int ColumnOf(const std::map<std::string, int, std::less<>>& names, std::string_view name) {
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

// The result refers into rows or to kEmpty, so it is valid only as long as the table is unchanged.
// Rows may differ in length; a short one reads as empty at its end.
const std::string& Cell(const std::vector<std::vector<std::string>>& rows, int row, int col) {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= rows.size()) return kEmpty;
    const auto& cells = rows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : kEmpty;
}

}  // namespace CSVText

std::unique_ptr<CSVFile> CSVFile::CreateCSVFileFromMemory(std::string_view text) {
    auto rows = CSVText::Split(text);
    if (rows.size() < 2) return nullptr;
    auto file = std::make_unique<CSVFile>();
    file->NameToCol = CSVText::ColumnNames(rows);
    file->Elem = std::move(rows);
    return file;
}

std::unique_ptr<CSVFile> CSVFile::CreateCSVFile(std::string_view strPath) { return CSVText::FromResource<CSVFile>(strPath); }

int CSVFile::GetColNumByName(std::string_view name) const { return CSVText::ColumnOf(NameToCol, name); }

const std::string& CSVFile::GetData(int row, int col) const {
    // Data row 0 is Elem[2]. A negative row is passed on as -1, since adding 2 to -1 would return
    // the describing row as data.
    return CSVText::Cell(Elem, row < 0 ? -1 : row + 2, col);
}

const std::string& CSVFile::GetData(int row, std::string_view colName) const {
    return GetData(row, GetColNumByName(colName));
}
