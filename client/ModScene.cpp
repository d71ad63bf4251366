/*
 * Turns the rows of the Scene table into SceneData records, splitting the line cells into lists of
 * names from which the Random methods draw. ModScene owns the records and hands out pointers into
 * its map, which ResetData invalidates.
 */
#include "client/ModScene.h"

#include <stdexcept>

#include "engine/math/Random.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

template <class T>
const T& RandomArray(const std::vector<T>& s) {
    if (s.empty()) throw std::out_of_range("RandomArray of an empty array");
    return s[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(s.size())))];
}
// The template's body is visible in this file alone, so other files can link only to the
// instantiations made here; a further element type needs its own line.
template const std::string& RandomArray(const std::vector<std::string>&);

std::vector<std::string> SplitCell(const std::string& cell, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = cell.find(separator, start);
        // For "a|b" the first pass takes "a" and moves start to 2, and the second finds no
        // separator and takes "b". "a|" ends with an empty part, because substr accepts a start
        // equal to the length.
        parts.push_back(cell.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// A record built by FromRow has at least one entry in each list, since SplitCell never returns
// none; on a default-built record these four methods throw.
std::string SceneData::RandomRaceLine() const { return RandomArray(RaceLines); }
std::string SceneData::RandomRaceObjLine() const { return RandomArray(RaceObjLines); }
std::string SceneData::RandomPropObjLine() const { return RandomArray(PropObjLines); }
std::string SceneData::RandomTimingObjLine() const { return RandomArray(TimingObjLines); }

SceneData SceneData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    SceneData d;
    d.ID = SqlReaderExt::Get<int>(row, "ID");
    d.Name = SqlReaderExt::Get<std::string>(row, "Name");
    d.Icon = SqlReaderExt::Get<std::string>(row, "Icon");
    d.Desc = SqlReaderExt::Get<std::string>(row, "Description");
    d.SceneName = SqlReaderExt::Get<std::string>(row, "SceneName");
    d.RaceLines = SplitCell(SqlReaderExt::Get<std::string>(row, "RaceLine"));
    d.RaceObjLines = SplitCell(SqlReaderExt::Get<std::string>(row, "RaceObjLine"));
    d.PropObjLines = SplitCell(SqlReaderExt::Get<std::string>(row, "PropObjLine"));
    d.TimingObjLines = SplitCell(SqlReaderExt::Get<std::string>(row, "TimingObjLine"));
    d.Forward = SqlReaderExt::Get<bool>(row, "Forward");
    return d;
}

const SceneData* ModScene::operator[](int id) const {
    auto it = SceneDatas.find(id);
    return it == SceneDatas.end() ? nullptr : &it->second;
}

void ModScene::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ClientModule::InitData(db);
    auto reader = db.ReadFullTable("Scene");
    while (reader && reader->Read()) {
        SceneData d = SceneData::FromRow(*reader);
        // Read before the record is moved, so the key does not depend on a moved-from object.
        const int id = d.ID;
        if (!SceneDatas.emplace(id, std::move(d)).second)
            throw std::runtime_error("Scene holds the id " + std::to_string(id) + " twice");
    }
}

}  // namespace GameClient
