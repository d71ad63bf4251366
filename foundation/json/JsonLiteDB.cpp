/*
 * Turns a JSON document of column lists and row arrays into tables in memory, then answers lookups
 * by table name, row index and column ordinal. Load fills the store and marks it ready last. A
 * TableReader starts before the first row, so Read comes before any access, and the table must
 * outlive it.
 */
#include "foundation/json/JsonLiteDB.h"

namespace Vantor::Data::JsonLiteDB {

Table::Table(const JObject& table) {
    const auto names = table["Columes"]->AsArray();
    int ordinal = 0;
    for (const auto& name : *names) {
        const std::string text = name->AsString();
        // Ordinals follow the order of the names: ["id","lv"] gives id 0 and lv 1, the positions
        // GetValue uses within a row.
        if (!columes.emplace(text, ordinal++).second)
            throw Json::JsonException("An item with the same key has already been added. Key: " + text);
    }
    const auto rows = table["Values"]->AsArray();
    values.reserve(rows->Count());
    for (const auto& row : *rows) values.push_back(row->AsArray());
}

int Table::GetColumeOrdinal(std::string_view name) const {
    auto it = columes.find(std::string(name));
    return it == columes.end() ? -1 : it->second;
}

JRef<JToken> Table::GetValue(int row, int colume) const {
    // The -1 that GetColumeOrdinal gives for an unknown name ends here as a missing handle.
    if (row < 0 || row >= RowsCount() || colume < 0 || colume >= static_cast<int>(columes.size())) return nullptr;
    const JArray& r = *values[row];
    if (colume >= r.Count()) return nullptr;
    return r[colume];
}

JRef<JArray> Table::GetRow(int row) const {
    if (row < 0 || row >= RowsCount()) return nullptr;
    return values[row];
}

TableReader Table::GetReader() const { return TableReader(*this); }

std::string TableReader::ToString() const {
    const auto row = table->GetRow(index);
    return row ? row->ToString() : std::string();
}

void JsonLiteDB::Load(const JObject& json) {
    Reset();
    // Tables are built aside, so a throw midway leaves the store empty and not inited rather than
    // half filled.
    decltype(tables) loaded;
    for (const auto& member : json) loaded[std::string(member->Name())] = std::make_shared<const Table>(*member->AsObject());
    tables = std::move(loaded);
    inited = true;
}

void JsonLiteDB::Load(std::string_view text) {
    const auto json = JObject::Parse(text);
    if (!json) throw Json::JsonException("The document is not a JSON object");
    Load(*json);
}

void JsonLiteDB::Reset() {
    tables.clear();
    inited = false;
}

std::shared_ptr<const Table> JsonLiteDB::operator[](std::string_view name) const {
    if (!inited) return nullptr;
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : it->second;
}

} // namespace Vantor::Data::JsonLiteDB
