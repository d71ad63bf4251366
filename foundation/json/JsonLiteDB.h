#pragma once
// A small read-only table store loaded from one JSON document:
// {"<table>": {"Columes": [names...], "Values": [[row values...], ...]}, ...}.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/json/JCollection.h"

namespace Vantor::Data::JsonLiteDB {

using Json::JArray;
using Json::JObject;
using Json::JRef;
using Json::JToken;

class TableReader;

class Table {
public:
    explicit Table(const JObject& table);
    int RowsCount() const { return static_cast<int>(values.size()); }
    int GetColumeOrdinal(std::string_view name) const;
    // Missing outside the rows or columns (also for the missing tail of a short row).
    JRef<JToken> GetValue(int row, int colume) const;
    JRef<JArray> GetRow(int row) const;
    TableReader GetReader() const;

    std::unordered_map<std::string, int> columes;
    std::vector<JRef<JArray>> values;
};

class TableReader {
public:
    explicit TableReader(const Table& table) : table(&table) {}
    bool Read() { return ++index < table->RowsCount(); }
    JRef<JToken> operator[](std::string_view colume) const {
        return table->GetValue(index, table->GetColumeOrdinal(colume));
    }
    // The compact text of the current row (after Read returned true).
    std::string ToString() const;

    const Table* table;
    int index = -1;
};

class JsonLiteDB {
public:
    JsonLiteDB() = default;
    void Load(const JObject& json);
    void Load(std::string_view text);
    void Reset();
    bool Inited() const { return inited; }
    // Missing while nothing is loaded or when there is no such table.
    std::shared_ptr<const Table> operator[](std::string_view name) const;

    std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables;
    bool inited = false;
};

} // namespace Vantor::Data::JsonLiteDB
