/*
 * Loads the story lines into a map by id and hands them out singly or by level. Item points into
 * that map, so its pointers end with the next InitData or ResetData, while GetStoryByMatchID
 * returns copies.
 */
#include "progression/ModStory.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "client/Client.h"

namespace GameClient {

ModStory* ModStory::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Story)) return nullptr;
    return Client::Story<ModStory>();
}

void ModStory::InitData(Vantor::Data::SQLite::DbAccess& db) {
    StoryDataList.clear();
    const ModIcon* icons = Client::Ins && Client::Ins->HasModule(ModuleSlot::Icon) ? Client::Icon() : nullptr;
    auto reader = db.ReadFullTable("Story");
    while (reader && reader->Read()) {
        StoryData line = StoryData::FromRow(*reader, icons);
        // Taken before emplace, which may move the line's contents away while the duplicate
        // message still needs the id.
        const int id = line.ID;
        if (!StoryDataList.emplace(id, std::move(line)).second)
            throw std::runtime_error("Story holds the id " + std::to_string(id) + " twice");
    }
}

void ModStory::ResetData() { StoryDataList.clear(); }

const StoryData* ModStory::Item(int id) const {
    auto it = StoryDataList.find(id);
    return it == StoryDataList.end() ? nullptr : &it->second;
}

std::vector<StoryData> ModStory::GetStoryByMatchID(int matchId) const {
    std::vector<StoryData> lines;
    for (const auto& [id, line] : StoryDataList)
        if (line.MatchID == matchId) lines.push_back(line);
    // The map is walked by id, so lines with an equal IndexInMatch stay in id order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StoryData& a, const StoryData& b) { return a.IndexInMatch < b.IndexInMatch; });
    return lines;
}

}  // namespace GameClient
