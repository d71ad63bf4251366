/*
 * Carries a guide from its trigger event to its end. The listener passes each payload to Accepts;
 * one that passes is announced and handed to Start, which for a step guide loads the shared
 * StoryTaskQueue and runs it. When the steps run out, the queue calls OnGuideEnd, which closes the
 * overlay and may retire the guide.
 */
#include "progression/guide/StoryGuides.h"

#include "client/Client.h"
#include "client/records/Records.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryTaskQueue.h"
#include "progression/tasks/ModTask.h"
#include "race/game/RaceManager.h"

namespace GameClient {

namespace {

void Announce(int id) { SendGameEvent(EventEnum::Guide_Start, {id}); }

}  // namespace

void ListeningGuide::Enable() {
    StoryGuideBase::Enable();
    // Arming twice must not listen twice.
    trigger_.Listen(Trigger());
}

void ListeningGuide::Disable() {
    StoryGuideBase::Disable();
    trigger_.Stop();
}

void ListeningGuide::Disarm() {
    StoryGuideBase::Disarm();
    trigger_.Stop();
}

void ListeningGuide::OnEvent(EventEnum, const EventArgs& args) {
    if (!Accepts(args)) return;
    // Announced first, because a step guide runs its first step inside Start. The trigger is not
    // stopped here: unless the guide stops it, another accepted event calls Start again.
    Announce(GuideId());
    Start();
}

void StepGuide::StartGuide() {
    // Reset must come first: it frees a busy queue, which Excute would refuse, and replaces the
    // end event, so an end action added earlier would be lost.
    StoryTaskQueue::Reset();
    for (auto& step : Steps()) StoryTaskQueue::Append(std::move(step));
    // The delegate holds a bare this, so the guide must live until the end action has run or a
    // reset has dropped it.
    StoryTaskQueue::End() += Engine::Delegate<>([this] { OnGuideEnd(); });
    StoryTaskQueue::Excute();
}

void StepGuide::OnGuideEnd() {
    if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
    if (DisableAtEnd()) Disable();
}

bool BoardGuide::Accepts(const EventArgs& args) const {
    const std::optional<std::string> board = EventText(args, 0);
    // A payload without text as its first element never matches. Guides 12, 13, 14 and 21 share
    // "MainBoard", so one opening can reach more than one armed guide.
    return board && *board == BoardName();
}

bool StoryGuide_21_TaskBoard::Accepts(const EventArgs& args) const {
    if (!BoardGuide::Accepts(args)) return false;
    const ModTask* tasks = ModTask::Current();
    // With no completed task the event is ignored and the guide stays armed for the next opening
    // of the main board.
    return tasks && tasks->TaskStatCount(TaskState::Completed) > 0;
}

bool StoryGuide_25_GameModeTiming::Accepts(const EventArgs&) const {
    // The payload is not looked at; the running race decides, and any mode but Timing leaves the
    // guide waiting.
    const Game::RaceManager* race = Game::RaceManager::Ins();
    return race && race->RaceMode == Game::RaceMode::Timing;
}

std::vector<std::unique_ptr<StoryGuideBase>> CreateStoryGuides() {
    std::vector<std::unique_ptr<StoryGuideBase>> guides;
    guides.push_back(std::make_unique<StoryGuide_1_Game>());
    guides.push_back(std::make_unique<StoryGuide_12_UpgradeHero>());
    guides.push_back(std::make_unique<StoryGuide_13_UpgradeBike>());
    guides.push_back(std::make_unique<StoryGuide_14_GameNormal>());
    guides.push_back(std::make_unique<StoryGuide_17_HeroBoard>());
    guides.push_back(std::make_unique<StoryGuide_18_BikeBoard>());
    guides.push_back(std::make_unique<StoryGuide_19_WeaponBoard>());
    guides.push_back(std::make_unique<StoryGuide_20_PropBoard>());
    guides.push_back(std::make_unique<StoryGuide_21_TaskBoard>());
    guides.push_back(std::make_unique<StoryGuide_22_ShopBoard>());
    guides.push_back(std::make_unique<StoryGuide_23_OnlienBoard>());
    guides.push_back(std::make_unique<StoryGuide_24_ChampionshipBoard>());
    guides.push_back(std::make_unique<StoryGuide_25_GameModeTiming>());
    return guides;
}

}  // namespace GameClient
