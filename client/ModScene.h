#pragma once
// The track scenes of the game data (table Scene) and their line names.
#include <map>
#include <string>
#include <vector>

#include "client/ClientModule.h"

namespace GameClient {

// One element of a non-empty array, chosen uniformly.
template <class T>
const T& RandomArray(const std::vector<T>& s);

struct SceneData {
    int ID = 0;
    std::string Name;
    std::string Icon;
    std::string Desc;
    std::string SceneName;
    std::vector<std::string> RaceLines;
    std::vector<std::string> RaceObjLines;
    std::vector<std::string> PropObjLines;
    std::vector<std::string> TimingObjLines;
    bool Forward = false;

    std::string RandomRaceLine() const;
    std::string RandomRaceObjLine() const;
    std::string RandomPropObjLine() const;
    std::string RandomTimingObjLine() const;

    static SceneData FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);
};

// The text split at the separator, empty parts kept (an empty cell is one empty name).
std::vector<std::string> SplitCell(const std::string& cell, char separator = '|');

class ModScene : public ClientModule {
    VANTOR_COMPONENT(ModScene, ClientModule, "GameClient.ModScene")
public:
    std::map<int, SceneData> SceneDatas;

    // The row, or none.
    const SceneData* operator[](int id) const;
    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { SceneDatas.clear(); }
};

}  // namespace GameClient
