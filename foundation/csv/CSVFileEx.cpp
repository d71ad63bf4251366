/*
 * Builds tables whose third row types the columns, and converts cells to numbers, flags and
 * vectors on request. The factories meet in the text overload of CreateCSVFileFromMemory, which
 * splits, checks and stores the rows. Cells stay text and the getters parse them at each call,
 * without consulting the column's declared type.
 */
#include "foundation/csv/CSVFileEx.h"

#include <cctype>

#include "engine/core/Log.h"
#include "foundation/security/FileBytes.h"
#include "foundation/util/NumberFormat.h"

using Vantor::Foundation::FormatException;
namespace NumberText = Vantor::Foundation::NumberText;

namespace {

CSVType ParseType(std::string name) {
    size_t first = name.find_first_not_of(" \t");
    size_t last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, CSVType> names[] = {{"INT", CSVType::INT},         {"BOOL", CSVType::BOOL},
                                                            {"FLOAT", CSVType::FLOAT},     {"STRING", CSVType::STRING},
                                                            {"VECTOR3", CSVType::VECTOR3}, {"VECTOR2", CSVType::VECTOR2}};
    for (const auto& [text, type] : names) {
        if (name == text) return type;
    }
    // An empty type cell ends here as well, so no column in the type row can be left blank.
    throw FormatException("Requested value '" + name + "' was not found.");
}

template <size_t N>
std::array<float, N> ParseVector(const std::string& cell) {
    std::vector<std::string_view> parts;
    std::string_view text(cell);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        // Empty pieces are skipped, so a run of blanks counts as one separator: "1  2 3" gives
        // three parts.
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::array<float, N> v{};
    // The count is checked before any parsing, so a cell with the wrong number of parts gives
    // zeros even if its parts are not numbers.
    if (parts.size() != N) return v;
    for (size_t i = 0; i < N; ++i) v[i] = NumberText::ParseFloat(parts[i]);
    return v;
}

}  // namespace

std::unique_ptr<CSVFileEx> CSVFileEx::CreateCSVFileFromMemory(std::string_view text) {
    auto rows = CSVText::Split(text);
    if (rows.size() < 2) return nullptr;
    if (rows.size() < 3) throw FormatException("the table has no type row");
    auto file = std::make_unique<CSVFileEx>();
    file->NameToCol = CSVText::ColumnNames(rows);
    // Types follow the cells of row 2, not the names of row 0; if row 2 is shorter, GetColType
    // throws for the columns beyond it.
    for (const auto& name : rows[2]) file->TypeToCol.push_back(ParseType(name));
    file->Elem = std::move(rows);
    return file;
}

std::unique_ptr<CSVFileEx> CSVFileEx::CreateCSVFileFromMemory(const std::vector<std::uint8_t>& bytes) {
    // The view only borrows the bytes, which is enough because Split copies each cell into its own
    // string.
    return CreateCSVFileFromMemory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::unique_ptr<CSVFileEx> CSVFileEx::CreateCSVFile(std::string_view strPath) { return CSVText::FromResource<CSVFileEx>(strPath); }

std::unique_ptr<CSVFileEx> CSVFileEx::CreateCSVFileByStream(const std::string& strPath) {
    // Here a std::exception from parsing, such as the one for a repeated column name, also ends as
    // a log and null; the other factories let it through to the caller.
    try {
        auto file = CreateCSVFileFromMemory(Vantor::Security::FileBytes::ReadAll(strPath));
        if (file) file->m_Path = strPath;
        return file;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Read File Path:" + strPath + " Error, Exception:" + e.what() + " Stack:");
        return nullptr;
    }
}

int CSVFileEx::GetColNumByName(std::string_view name) const { return CSVText::ColumnOf(NameToCol, name); }

const std::string& CSVFileEx::GetData(int row, int col) const {
    // Data row 0 is Elem[3]; without the test, row -1 would read the type row.
    return CSVText::Cell(Elem, row < 0 ? -1 : row + 3, col);
}

int CSVFileEx::GetIntData(int row, int col) const {
    const std::string& cell = GetData(row, col);
    // Empty is handled first because the parser throws on text that is not a number.
    return cell.empty() ? 0 : NumberText::ParseInt(cell);
}

float CSVFileEx::GetFloatData(int row, int col) const {
    const std::string& cell = GetData(row, col);
    return cell.empty() ? 0.0f : NumberText::ParseFloat(cell);
}

bool CSVFileEx::GetBoolData(int row, int col) const {
    const std::string& cell = GetData(row, col);
    // Flags are written as integers: "0" is false, "1" or "2" is true, and a word such as "true"
    // does not parse.
    return !cell.empty() && NumberText::ParseInt(cell) != 0;
}

CSVFileEx::Vector2 CSVFileEx::GetVector2Data(int row, int col) const { return ParseVector<2>(GetData(row, col)); }
CSVFileEx::Vector3 CSVFileEx::GetVector3Data(int row, int col) const { return ParseVector<3>(GetData(row, col)); }
