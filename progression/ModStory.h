#pragma once
// The story module (client module "Story"): the lines spoken before a level, read from the game
// data once. It saves nothing. Its component lives for the whole run, so the tutorial guides run
// their stepwise routines on it.
#include <map>
#include <vector>

#include "client/ClientModule.h"
#include "client/StoryData.h"

namespace GameClient {

class ModStory : public ClientModule {
    VANTOR_COMPONENT(ModStory, ClientModule, "GameClient.ModStory")
public:
    // The module of the running client, or none.
    static ModStory* Current();

    std::map<int, StoryData> StoryDataList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override;

    // The line, or none.
    const StoryData* Item(int id) const;
    // The level's lines by IndexInMatch, ascending; empty when it has none.
    std::vector<StoryData> GetStoryByMatchID(int matchId) const;
};

}  // namespace GameClient
