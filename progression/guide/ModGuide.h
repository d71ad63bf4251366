#pragma once
// The tutorial (client module "Guide"): the guide objects and the two lists of guide ids still to
// run. Main guides run one after another (only the first of the main list is armed); once the main
// list is empty every free guide is armed and waits for its own trigger. A finished guide leaves its
// list, is announced with Guide_Finish and saved at once. The configuration's IgnoreStory switches
// the whole tutorial off.
//
// Saved text: a JSON array of two strings, the main list and the free list each as a compact JSON
// array ("[1,12,13,14]"). Saved ids of no guide are skipped with a log line.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "progression/guide/StoryGuideBase.h"

namespace GameClient {

enum class GuideType {
    StoryGuide_1_Game = 1,
    StoryGuide_12_UpgradeHero = 12,
    StoryGuide_13_UpgradeBike = 13,
    StoryGuide_14_GameNormal = 14,
    StoryGuide_17_HeroBoard = 17,
    StoryGuide_18_BikeBoard = 18,
    StoryGuide_19_WeaponBoard = 19,
    StoryGuide_20_PropBoard = 20,
    StoryGuide_21_TaskBoard = 21,
    StoryGuide_22_ShopBoard = 22,
    StoryGuide_23_OnlienBoard = 23,
    StoryGuide_24_ChampionshipBoard = 24,
    StoryGuide_25_GameModeTiming = 25,
};

class ModGuide : public ClientModule {
    VANTOR_COMPONENT(ModGuide, ClientModule, "GameClient.ModGuide")
public:
    static const std::vector<int>& DefaultMainGuides();
    static const std::vector<int>& DefaultFreeGuides();

    // The module of the running client, or none.
    static ModGuide* Current();

    ModGuide();
    ~ModGuide() override;

    std::map<int, std::unique_ptr<StoryGuideBase>> GuideDic;
    std::vector<int> MainGuideList;
    std::vector<int> FreeGuideList;
    std::vector<std::string> CompletedGuide;

    // Builds the guides and arms them (nothing with IgnoreStory).
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
    // Drops the guides (disarmed, not finished); the lists stay.
    void ResetInfo() override;
    void OnDestroy() override;

    // The first main guide, or, once the main list is empty, every free guide.
    void EnableGuide();
    // Retires a guide: an armed guide is disarmed, and after a main guide the next one is armed at
    // once. Sends Guide_Finish and saves, once, also for an id of no guide.
    void FinishGuide(int id);
    void FinishGuide(GuideType type) { FinishGuide(static_cast<int>(type)); }
    void StartGuide(int id);

    StoryGuideBase* Find(int id) const;
    bool CheckMainGuideFinished(int id) const;
    bool IsMainGuideFinished() const { return MainGuideList.empty(); }
    bool IsGuideFinished() const { return MainGuideList.empty() && FreeGuideList.empty(); }
    bool IsShopGuideFinished() const;
    bool IsPropGuideFinished() const;

    // "<color=green>[Story]</color> " + text, when the configuration's Log is on.
    static void Log(const std::string& text);

private:
    void DropGuides();
};

}  // namespace GameClient
