/*
 * Keeps the ids of the guides still to be finished, in a main and a free list, next to the guide
 * objects themselves. InitInfo fills the lists from the save or the defaults, rebuilds the objects
 * and enables what is due: the first main guide alone, or the free guides together once no main
 * one is left. FinishGuide takes an id off its list, moves the main line on, announces the finish
 * and saves.
 */
#include "progression/guide/ModGuide.h"

#include "client/records/RecordChecks.h"
#include <algorithm>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/records/Records.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "progression/guide/StoryGuides.h"
#include "progression/guide/StoryTaskQueue.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void Erase(std::vector<int>& list, int id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

std::vector<int> IdList(const Json::JRef<Json::JToken>& entry, const char* member) {
    return SavedIdList(entry && entry->IsString() ? entry->AsString() : std::string(), "Guide", member);
}

// Each list is saved as text inside the outer array, so main {13, 14} and free {20} give two
// strings holding [13,14] and [20].
std::string IdText(const std::vector<int>& ids) { return Json::JArray::New(ids)->ToString(); }

}  // namespace

const std::vector<int>& ModGuide::DefaultMainGuides() {
    static const std::vector<int> ids = {1, 12, 13, 14};
    return ids;
}

const std::vector<int>& ModGuide::DefaultFreeGuides() {
    static const std::vector<int> ids = {17, 18, 19, 20, 21, 22, 23, 24, 25};
    return ids;
}

ModGuide* ModGuide::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Guide)) return nullptr;
    return Client::Guide<ModGuide>();
}

ModGuide::ModGuide() = default;
ModGuide::~ModGuide() = default;

void ModGuide::Log(const std::string& text) { Client::Log("<color=green>[Story]</color> " + text); }

void ModGuide::InitInfo(const std::string& text) {
    if (Client::Config()->IgnoreStory) return;
    if (text.empty()) {
        // A new player; lists kept from another player's data would run guides twice.
        MainGuideList = DefaultMainGuides();
        FreeGuideList = DefaultFreeGuides();
    } else {
        const auto saved = Json::JArray::Parse(text);
        if (!saved || saved->Count() < 2) throw Json::JsonException("the guide save is not a list of two texts");
        // Both lists are read into locals first, so an exception while reading the second leaves
        // the current lists unchanged.
        std::vector<int> main = IdList((*saved)[0], "main guides");
        std::vector<int> free = IdList((*saved)[1], "free guides");
        MainGuideList = std::move(main);
        FreeGuideList = std::move(free);
    }

    DropGuides();
    for (auto& guide : CreateStoryGuides()) {
        const int id = guide->GuideId();
        GuideDic[id] = std::move(guide);
    }
    // An id without a guide object must go before EnableGuide runs: at the front of the main list
    // it would enable nothing and still hold back all that follow. From {99, 13}, with no guide
    // 99, the list becomes {13} and 13 is enabled.
    for (std::vector<int>* list : {&MainGuideList, &FreeGuideList})
        for (auto it = list->begin(); it != list->end();) {
            if (GuideDic.count(*it)) {
                ++it;
                continue;
            }
            Engine::Debug::LogWarning("[Story] The saved guide " + std::to_string(*it) + " does not exist; skipped");
            it = list->erase(it);
        }
    EnableGuide();
}

std::string ModGuide::ToJson(UserInfo*) {
    auto out = Json::JArray::New();
    out->Add(IdText(MainGuideList));
    out->Add(IdText(FreeGuideList));
    return out->ToString();
}

// Removes the guide objects but not the ids in the lists, so ToJson can still write the progress
// afterwards. A second call finds the dictionary empty and returns.
void ModGuide::DropGuides() {
    if (GuideDic.empty()) return;
    // Steps of the guides about to go must not run on.
    if (StoryTaskQueue::IsGuide()) StoryTaskQueue::Reset();
    for (auto& [id, guide] : GuideDic) guide->Disarm();
    GuideDic.clear();
}

void ModGuide::ResetInfo() { DropGuides(); }

void ModGuide::OnDestroy() { DropGuides(); }

StoryGuideBase* ModGuide::Find(int id) const {
    auto it = GuideDic.find(id);
    return it == GuideDic.end() ? nullptr : it->second.get();
}

void ModGuide::EnableGuide() {
    if (!MainGuideList.empty()) {
        if (StoryGuideBase* guide = Find(MainGuideList.front())) guide->Enable();
        return;
    }
    for (int id : FreeGuideList)
        if (StoryGuideBase* guide = Find(id)) guide->Enable();
}

// For an active guide, Disable() calls back into this method, and that inner call does the
// removal, event and save; the outer one then finds the id gone and returns, so the finish is
// announced once. Active must be false by the time of the inner call, or the two would recurse
// without end.
void ModGuide::FinishGuide(int id) {
    const bool main = Contains(MainGuideList, id);
    if (main || Contains(FreeGuideList, id)) {
        StoryGuideBase* guide = Find(id);
        if (guide && guide->Active) {
            // Disarming finishes the guide through this same operation, which announces and saves.
            guide->Disable();
            if (!Contains(main ? MainGuideList : FreeGuideList, id)) return;
        }
    }
    if (main) {
        Erase(MainGuideList, id);
        // The id is already erased here, so finishing 1 in {1, 12, 13, 14} enables 12, and
        // finishing the last main guide enables the free ones.
        EnableGuide();
    } else {
        Erase(FreeGuideList, id);
    }
    SendGameEvent(EventEnum::Guide_Finish, {id});
    SaveDataNow();
}

void ModGuide::StartGuide(int id) { SendGameEvent(EventEnum::Guide_Start, {id}); }

// Finished means absent from the list, so an id that was never in it also counts as finished.
bool ModGuide::CheckMainGuideFinished(int id) const { return !Contains(MainGuideList, id); }
bool ModGuide::IsShopGuideFinished() const { return !Contains(FreeGuideList, 22); }
bool ModGuide::IsPropGuideFinished() const { return !Contains(FreeGuideList, 20); }

}  // namespace GameClient
