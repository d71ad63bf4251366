#pragma once
// Typed tables: row 0 names, row 1 describes, row 2 gives each column's type, data from row 3.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/csv/CSVFile.h"

enum class CSVType { INT = 0, BOOL = 1, FLOAT = 2, STRING = 3, VECTOR3 = 4, VECTOR2 = 5 };

class CSVFileEx {
public:
    using Vector2 = std::array<float, 2>;
    using Vector3 = std::array<float, 3>;

    std::map<std::string, int, std::less<>> NameToCol;
    std::string m_Path;
    std::vector<std::vector<std::string>> Elem;
    std::vector<CSVType> TypeToCol;

    // Null for fewer than two rows. A table without its type row, or with a type name that is not
    // a CSVType member (matched upper-cased), throws Vantor::Foundation::FormatException; a repeated
    // column name throws std::invalid_argument.
    static std::unique_ptr<CSVFileEx> CreateCSVFileFromMemory(std::string_view text);
    static std::unique_ptr<CSVFileEx> CreateCSVFileFromMemory(const std::vector<std::uint8_t>& bytes);
    // From a text resource; null when there is none.
    static std::unique_ptr<CSVFileEx> CreateCSVFile(std::string_view strPath);
    // From a file; any failure is logged and gives null.
    static std::unique_ptr<CSVFileEx> CreateCSVFileByStream(const std::string& strPath);

    int RowNum() const { return static_cast<int>(Elem.size()) - 3; }
    int ColNum() const { return static_cast<int>(NameToCol.size()); }
    int GetColNumByName(std::string_view name) const;
    const std::string& GetPath() const { return m_Path; }
    const std::string& GetColName(int col) const { return CSVText::Cell(Elem, 0, col); }
    // Throws std::out_of_range for a column without a type.
    CSVType GetColType(int col) const { return TypeToCol.at(static_cast<size_t>(col)); }
    const std::vector<std::vector<std::string>>& EditorElement() const { return Elem; }
    void SetEditorElement(std::vector<std::vector<std::string>> rows) { Elem = std::move(rows); }

    // Reads of data rows; a missing or empty cell gives the type's zero, a cell that is not a
    // number throws Vantor::Foundation::FormatException.
    const std::string& GetData(int row, int col) const;
    const std::string& GetData(int row, std::string_view colName) const { return GetData(row, GetColNumByName(colName)); }
    int GetIntData(int row, int col) const;
    int GetIntData(int row, std::string_view colName) const { return GetIntData(row, GetColNumByName(colName)); }
    float GetFloatData(int row, int col) const;
    float GetFloatData(int row, std::string_view colName) const { return GetFloatData(row, GetColNumByName(colName)); }
    bool GetBoolData(int row, int col) const;
    bool GetBoolData(int row, std::string_view colName) const { return GetBoolData(row, GetColNumByName(colName)); }
    // Cells of numbers separated by blanks; any other count of numbers gives the zero vector.
    Vector2 GetVector2Data(int row, int col) const;
    Vector2 GetVector2Data(int row, std::string_view colName) const { return GetVector2Data(row, GetColNumByName(colName)); }
    Vector3 GetVector3Data(int row, int col) const;
    Vector3 GetVector3Data(int row, std::string_view colName) const { return GetVector3Data(row, GetColNumByName(colName)); }
};
