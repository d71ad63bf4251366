/*
 * Opens the game's boards one at a time over sample data and runs frames until a picture can be
 * taken. ShowGalleryBoard drives it: it clears the last board, sets TV mode, rebuilds the UI root,
 * calls the function held in the board's table entry and then steps the engine. Some of those
 * functions simply show a board; others first lay out a race by hand, fill the lobby's room list
 * or parse a made-up server reply. The race and backdrop objects are gathered in one shared list,
 * which ClearGalleryBoard destroys. Values written into the client's modules, such as the current
 * match, are not put back there.
 */
#include "app/BoardGallery.h"

#include <memory>
#include <optional>
#include <vector>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/ModSystem.h"
#include "client/records/ModBike.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "services/net/Interface.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/json/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progression/ModMatch.h"
#include "progression/championship/ModChampionship.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/tasks/RaceTasks.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/game/StandInRacer.h"
#include "screens/menus/account/AccountDialogs.h"
#include "screens/menus/account/LoginBoard.h"
#include "screens/menus/account/UserInfoBoard.h"
#include "foundation/FoundationSeams.h"
#include "online/room/GameRoom.h"
#include "screens/online/OnlineBoards.h"
#include "screens/menus/garage/BikeBoard.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "screens/menus/gift/SensorSpreeDialog.h"
#include "screens/menus/gift/SpreeDialogs.h"
#include "screens/menus/hero/HeroBoard.h"
#include "screens/menus/shop/ShopBoard.h"
#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/PropBoard.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/rewards/SignBoard.h"
#include "screens/menus/rewards/TaskBoard.h"
#include "screens/menus/rewards/WeaponBoard.h"
#include "screens/race/GuideControlSettingBoard.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/dialogs/RankDialog.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/menus/MainBoard.h"
#include "screens/online/random/ModOnline.h"
#include "screens/online/random/RandomBoards.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "screens/race/story/StoryDialogue.h"
#include "screens/race/hud/GameTaskBoard.h"
#include "screens/race/modes/ChallengeBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/modes/RankBoard.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusSampleBoard.h"
#include "ui/layers/Layers.h"

namespace App {
namespace {

using GameClient::MatchInfoPtr;

// What a board's sample data made, destroyed with the board.
std::vector<Engine::Ref<Engine::GameObject>>& Made() {
    // A single list for the whole process, made on first use. Objects created by other means than
    // Make have to be added by hand, or they outlive their board.
    static std::vector<Engine::Ref<Engine::GameObject>> made;
    return made;
}

// Creates the object and lists it in one step. Components added to it later need no entry of their
// own, as they go with the object.
Engine::GameObject* Make(const std::string& name) {
    Engine::GameObject* g = Engine::GameObject::Create(name);
    Made().emplace_back(g);
    return g;
}

// Null when there is no match module, so callers that read the level have to test the result
// before using it.
MatchInfoPtr Level(int id) {
    GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
    return chapters ? chapters->GetMatchInfo(id) : nullptr;
}

// How the player's race ended, as the race reports it to the level's tasks.
struct RaceEnd {
    // Counted from 1: the won sample uses 2 for second place, the lost one 4 for last of four.
    int rank = 0;
    // Sent with the Game_End event as a plain count, right after the run time.
    int crashes = 0;
};

// A race of `level` laid out by hand, without track or physics: the race manager and the mode in
// their running state, and `racers` racers (the player first) spread along the road; with `end`,
// the level's tasks judged on it.
void HandRace(int level, int racers, std::optional<RaceEnd> end = std::nullopt) {
    // An unknown level ends the call before anything is created, and the client's current match
    // stays as it was.
    const MatchInfoPtr match = Level(level);
    if (!match || !match->Data) return;
    // The client now shares ownership of the match. That keeps it alive after this function's own
    // pointer is gone, which matters because the mode is handed a raw pointer below.
    GameClient::Client::Game()->MatchInfo = match;
    const GameClient::GameMode gm = match->Data->GameMode;
    auto* rm = Make("RaceManager")->AddComponent<Game::RaceManager>();
    rm->RaceMode = Game::GameModeBase::GetRaceMode(gm);
    // The count includes the player, so 6 means the player and five rivals.
    rm->SetPlayerNum(racers);
    rm->SetTurn(match->Data->Turn);
    rm->SetGamePhase(Game::GamePhase::Gaming);
    Game::GameModeBase* mode = Game::GameModeBase::InitGameModeIns(gm);
    Made().emplace_back(mode->gameObject());
    mode->SetMatch(match.get());
    mode->State = Game::GameState::Gaming;
    auto* bm = Make("BikeManager")->AddComponent<Game::BikeManager>();
    // Rivals are matched to racers by position: racer 1 takes entry 0, racer 2 entry 1, and so on.
    const auto& rivals = match->Enemys();
    // Stays null if `racers` is 0, which is why the run time sent at the end tests it first.
    Game::RacerInfo* player = nullptr;
    for (int i = 0; i < racers; ++i) {
        auto* racer = Game::MakeStandInRacer(i == 0 ? "player" : "rival" + std::to_string(i), i == 0);
        Made().emplace_back(racer->gameObject());
        // A level may list fewer rivals than the race has racers. With six racers and three listed
        // rivals, racers 1 to 3 get entries 0 to 2, and racers 4 and 5 get a null info.
        racer->info = i == 0 ? GameClient::Client::User()->ChoosedPlayerInfo().get()
                             : (static_cast<size_t>(i - 1) < rivals.size() ? rivals[i - 1].get() : nullptr);
        // Racers sit 37 apart with the player in front: 1000, 963, 926 and so on, down to 815 for
        // the sixth.
        racer->SetDistance(1000.0f - 37.0f * static_cast<float>(i));
        // Times grow by 1.5 s a place, in step with the distances: 41.25 for the player, 42.75 for
        // the first rival, 48.75 for the sixth racer.
        racer->SetRunTime(41.25f + 1.5f * static_cast<float>(i));
        if (i == 0) player = racer;
    }
    bm->SetCurrentBike(player);
    // Has to come before the Game_End event below, so that this level's tasks are in place when
    // the result arrives.
    GameClient::RaceTasks::Init(*match);
    // Without an end the race is left in its running state, as the HUD, pause and rank boards want
    // it.
    if (!end) return;
    GameClient::ModEventManager* events = GameClient::Client::EventMgr();
    GameClient::UserInfo& user = GameClient::Client::User()->UserInfo;
    // The values are positional, so their order must stay as the event's readers expect it. The
    // rank comes from `end`, not from the distances above, which put the player first in any case.
    // The run time is cut to whole seconds: 41.25 is sent as 41.
    if (events)
        events->SendEvent(GameClient::EventEnum::Game_End,
                          {gm, match->Data->ID, false, false, user.ChoosedHeroID(), user.ChoosedBikeID(), end->rank,
                           static_cast<int>(player ? player->RunTime() : 0.0f), end->crashes, true,
                           GameClient::MatchMode::Normal});
}

// A picture of the road behind the race's boards, where the race's cameras would draw.
void Backdrop() {
    Engine::GameObject* g = Make("GalleryBackdrop");
    g->AddComponent<Engine::RectTransform>();  // before the canvas, which stretches it over the screen
    auto* canvas = g->AddComponent<Engine::Canvas>();
    // Far below zero, so canvases with ordinary sorting orders draw over the picture.
    canvas->SetSortingOrder(-1000);
    // Not listed through Make, because it hangs under the backdrop object, which is.
    Engine::GameObject* picture = Engine::GameObject::Create("Picture");
    picture->transform()->SetParent(g->transform(), false);
    auto* rt = picture->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the picture exactly as large as its
    // parent, whatever the screen's shape.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* raw = picture->AddComponent<Engine::RawImage>();
    raw->SetTexture(Engine::Resources::Load<Engine::Texture2D>("UI/BG/LevelBG_0"));
    // Keeps the full-screen picture from catching pointer hits.
    raw->SetRaycastTarget(false);
}

// The overlay as a guide's first step leaves it: the remote sample board's first button in the hole
// under the finger, and the speech panel with its words typed out.
void Tutorial() {
    GameUI::FocusSampleBoard* board = GameUI::FocusSampleBoard::Show();
    // Found by its path in the board's hierarchy, so renaming or moving that button leaves this
    // null and the tutorial picture without its overlay.
    Engine::Transform* button = board ? board->transform()->Find("Buttons/BtnA") : nullptr;
    // The guide board is opened only once the button is found, and it must be open before its
    // overlay is fetched on the next line.
    if (!button || !GameUI::StoryGuideBoard::Show()) return;
    GameClient::IGuideOverlay& o = GameUI::StoryGuideBoard::GuideOverlay();
    o.ActiveDarkHole(true);
    o.ActiveFinger(true);
    // The finger is tied to the button's object, so it points at wherever the layout has put the
    // button.
    o.SetFingerPos(button->gameObject(), {0.5f, 0.5f, 0});
    o.SetWordPos(nullptr, {0.5f, 0.2f, 0}, "The game waits for you: tap the button under the finger to go on.",
                 "Tap to continue", nullptr, nullptr);
}

// In the modes with props, the player holds a missile picked up on the road.
void Hud(int level) {
    Backdrop();
    // The race has to stand before the HUD opens over it.
    HandRace(level, 6);
    GameUI::GamePlayBoard::Show(false);
    // Looked up a second time because HandRace returns nothing. If the level is missing, the mode
    // falls back to None and the prop step is skipped.
    const MatchInfoPtr match = Level(level);
    const GameClient::GameMode gm = match && match->Data ? match->Data->GameMode : GameClient::GameMode::None;
    GameUI::GamePlayBoard* board = GameUI::GamePlayBoard::Ins();
    // Decided by the level's mode, not its number, so a level switched to a prop mode in the data
    // gets its missile without a change here.
    if (board && (gm == GameClient::GameMode::RacingProp || gm == GameClient::GameMode::EliminationProp))
        board->ShowPropGetFromGame(GameClient::PropType::Missile);
}

// The lobby board listing three rooms, one of them locked, one filled up with computer players.
void OnlineLobby() {
    // Makes sure there is a lobby to write to, since the rooms go straight into its client's
    // fetched list and no server is asked.
    Game::Lobby* lobby = GameUI::ChooseOnlineMode::EnsureLobby();
    auto& rooms = lobby->RoomClient->ToLobbyClient->FetchedRooms;
    // The list belongs to the lobby and outlasts the board, so opening this entry again would
    // otherwise add the same three rooms a second time.
    rooms.clear();
    // The fields are filled by position below. Ann's row reads: 1 player, 0 robots, 4 places, map
    // 1, 3 laps, mode 0, locked.
    struct Row {
        const char* name;
        const char* master;
        int players, robots, max, map, laps, mode;
        bool locked;
    };
    using V = Protocol::Value;
    for (const Row& r : {Row{"3f2b8c1e-9d4a-4e7b-b6f0-2a1c5d8e9f03", "Ann", 1, 0, 4, 1, 3, 0, true},
                         Row{"a81d0c55-47e2-4c1b-9e3a-6b7f2d4c8e11", "Bob the Bold", 3, 2, 6, 0, 2, 1, false},
                         Row{"c0ffee00-1234-4abc-8def-0123456789ab", "Zed", 2, 0, 6, 2, 1, 0, false}}) {
        auto room = std::make_shared<RoomBasedClient::LobbyRoom>();
        // There is no separate property for a locked room: `locked` only decides what goes into
        // Password. Robots are likewise not added to PlayerCount but travel in a custom property
        // of their own.
        room->selfProperties = {{V("Name"), V(r.name)}, {V("PlayerCount"), V(r.players)}, {V("MaxPlayerCount"), V(r.max)},
                                {V("IsOpen"), V(true)}, {V("Password"), V(r.locked ? "1234" : "")}};
        // The keys are the lobby's own constants, so renaming one there carries over to this
        // sample.
        room->LobbyCustomProperties = {{V(Game::Lobby::MapKey), V(r.map)},         {V(Game::Lobby::LapCountKey), V(r.laps)},
                                       {V(Game::Lobby::ModeKey), V(r.mode)},       {V(Game::Lobby::MasterNameKey), V(r.master)},
                                       {V(Game::Lobby::RobotCountKey), V(r.robots)}};
        rooms.push_back(room);
    }
    // Opened last, when the list is already complete.
    GameUI::OnlineLobbyBoard::Show();
}

// The room board of a room of four: the player as its host, a second racer and two free places.
void OnlineRoom() {
    // The board is opened first here and filled afterwards, since the calls below write to its
    // items and labels directly.
    GameUI::OnlineRoomBoard* board = GameUI::OnlineRoomBoard::Show();
    if (!board) return;
    const auto me = GameClient::Client::User()->ChoosedPlayerInfo();
    // Both racers are drawn from the player's own info, so seats 0 and 1 differ only in the two
    // flags that follow it.
    board->ShowItem(0, me, true, true, true, 1);
    board->ShowItem(1, me, false, false, true, 1);
    // Places are counted from 0, so a room of four uses 0 to 3 and locks the rest: with six items,
    // 4 and 5. Items 2 and 3 are left untouched as the free places. A board with four items or
    // fewer locks none.
    for (int i = 4; i < board->ItemCount(); ++i) board->SetItemLocked(i);
    board->SetStartText("ONLINEROOMBOARD_ONUISPAWNED", "");
    // What the room's properties would show.
    const auto set = [](const Engine::Ref<Engine::Text>& t, const std::string& s) {
        // A label the board has not bound is skipped, and the others are still filled.
        if (t) t->SetText(s);
    };
    set(board->RoomIdText, "3f2b8c1e-9d4a-4e7b-b6f0-2a1c5d8e9f03");
    set(board->PwdText, "4821");
    set(board->ModeText, Game::Lobby::GetGameModeStr(0));
    set(board->MapText, Game::Lobby::GetMapName(1));
    set(board->LapText, "2" + Vantor::Foundation::FoundationSeams::ToLocalized("GAMEUI_LOBBYROOMLISTITEM_SETDATA_1"));
}

// The random mode's prepare dialog mid-way through its matching, the same every time.
void RandomPrepare() {
    GameClient::ModOnline* online = GameClient::ModOnline::Current();
    if (!online) return;
    // Must come right before the dialog opens: random numbers drawn in between would shift the
    // sequence and change the picture.
    Engine::Random::InitState(11);
    GameUI::RandomNetPrepareDialog::Show(online->GetMatchInfo(GameClient::GameMode::Racing,
                                                              GameClient::MatchMode::OnlineRandom));
}

}  // namespace

// Read by the client's own reader of the server's reply, running for two more days on the server's
// clock, with the player ranked 12th.
std::shared_ptr<GameClient::ChampionshipInfo> SampleChampionship() {
    GameClient::ModChampionship* module = GameClient::ModChampionship::Current();
    // The client is tested first, and its system module is asked for only when there is one.
    GameClient::ModSystem* system = GameClient::Client::Ins ? GameClient::Client::System() : nullptr;
    if (!module || !system) return nullptr;
    // Taken from the server's clock in seconds; the start, the finish and the reply's closing time
    // are all worked out from this one reading, so they agree with each other.
    const std::int64_t now = system->TimeOnServer();
    // The reply is an outer array of two parts: the list of championships, then the server's time.
    // The event began a day ago (86400 s) and ends in 192600 s, which is 2 days, 5 hours and 30
    // minutes. The spare hours keep the whole days left at two while the gallery's frames run.
    const std::string reply =
        R"([[{"ID":1,"Name":"Weekend Cup","IconID":2,"Description":"Two laps of Neon City.","Sort":1,"LimitHero":0,)"
        R"("NeedStamina":5,"Turn":2,"GameMode":1,"SceneID":1,"RaceLine":1,"ObjLine":"race1","UseTime":180,)"
        R"("Enemies":[{"BikeID":4001,"BikeLV":2,"HeroID":3002,"HeroLV":2,"WeaponID":5001,"PropID":6001,"AI":2}],)"
        R"("Award":[{"Condition":1,"Ranking":0,"ItemID":1001,"ItemNum":200},{"Condition":2,"Ranking":0,"ItemID":1001,"ItemNum":300},)"
        R"({"Condition":3,"Ranking":0,"ItemID":1001,"ItemNum":500},{"Condition":0,"Ranking":1,"ItemID":1000,"ItemNum":50},)"
        R"({"Condition":0,"Ranking":3,"ItemID":1000,"ItemNum":20},{"Condition":0,"Ranking":10,"ItemID":1000,"ItemNum":10}],)"
        R"("LimitBikeType":0,"LimitBikeValue":"4001","StartTime":)" + std::to_string(now - 86400) +
        R"(,"FinishTime":)" + std::to_string(now + 2 * 86400 + 5 * 3600 + 1800) + "}]," + std::to_string(now) + "]";
    try {
        // Goes into the module's own list, which is how the championships entry can ignore the
        // returned value and still have the sample in place.
        module->UpdateList(GameClient::Interface::ReadChampionships(Vantor::Data::Json::JToken::Parse(reply)));
    } catch (const std::exception& e) {
        // A reply that fails to parse or read is logged and gives null, so one bad sample does not
        // stop the run.
        Engine::Debug::LogError(std::string("gallery: the sample championship: ") + e.what());
        return nullptr;
    }
    // The 1 is the ID written in the reply above; the two have to change together.
    auto info = module->GetChampionshipInfo(1);
    // Set by hand because the reply carries no rank for the player; the Ranking fields in it
    // belong to the awards.
    if (info) info->Rank = 12;
    return info;
}

namespace {

// The detail board shows the own rank the sample holds; no server answers its fetch.
void ChampionshipDetail() {
    auto info = SampleChampionship();
    GameUI::ChampionshipDetailBoard* board = info ? GameUI::ChampionshipDetailBoard::Show(info) : nullptr;
    // Comes after Show, so that a waiting tip put up while the board opens is taken down too.
    GameUI::WaittingTip::Hide();
    // The board is null whenever the sample is, so testing the board covers `info` as well.
    if (board && board->SelfRank) board->SelfRank->SetText(std::to_string(info->Rank));
}

// The sample championship's ranking: five racers, the player fourth.
void ChampionshipRanking() {
    // Without a client the rows are still built, with a null bike.
    const GameClient::ModBike* bikes = GameClient::Client::Ins ? GameClient::Client::Bike() : nullptr;
    std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> rows;
    struct Row {
        const char* name;
        int id;
        float time;
        RegionEnum region;
    };
    // Listed from fastest to slowest, because the ranks are taken from this order and not worked
    // out from the times.
    for (const Row& r : {Row{"Ann", 11, 98.4f, RegionEnum::CN}, Row{"Bob the Bold", 12, 101.2f, RegionEnum::US},
                         Row{"Zed", 13, 104.9f, RegionEnum::JP}, Row{"Me", 0, 107.5f, RegionEnum::CN},
                         Row{"Kim", 15, 112.0f, RegionEnum::KR}}) {
        auto row = std::make_shared<GameClient::ChampionshipRankInfo>();
        row->NickName = r.name;
        row->PlayerID = r.id;
        // Read before the row is added: Ann finds an empty list and gets 1, Me finds three rows
        // and gets 4.
        row->Rank = static_cast<int>(rows.size()) + 1;
        row->RunTime = r.time;
        row->Region = r.region;
        row->Bike = bikes ? bikes->Item(4001) : nullptr;
        rows.push_back(row);
    }
    // Index 3 is the "Me" row, so moving that row in the table means changing the index here and
    // in the call below. Its id of 0 gives way to the user's real one when the settings are
    // loaded.
    if (auto* user = GameClient::Client::User(); user && user->UserInfo.Setting) rows[3]->PlayerID = user->UserInfo.Setting->UserId();
    // The player's row is passed as the same object that stands in the list, so both show the same
    // id and time.
    GameUI::ChampionshipRankDialog::Show(rows, rows[3]);
}

// A won random online race's panel (off TV mode, so with its double button): rank, time and the
// coins granted.
void OnlineResult() {
    // No end is given, so no Game_End event is sent for this race.
    HandRace(101, 4);
    GameClient::ModGame* game = GameClient::Client::Game();
    if (!game || !game->MatchInfo) return;
    // A copy, so that switching the mode to OnlineRandom does not alter the level's match that
    // HandRace was given.
    auto online = std::make_shared<GameClient::MatchInfo>(*game->MatchInfo);
    online->MatchMode = GameClient::MatchMode::OnlineRandom;
    game->MatchInfo = online;
    // The mode still holds a raw pointer to the first match, which the client has just let go of,
    // so it is moved to the copy at once.
    if (Game::GameModeBase* mode = Game::GameModeBase::Ins()) mode->SetMatch(online.get());
    GameUI::UIGameOverInfoOnline::Show();
}

}  // namespace

// The table is built on the first call and kept, so references to its entries stay valid; the
// functions in it run only when a board is shown. The third value of an entry is `tv`, and leaving
// it out means false: hud-racing and hud-remote make the same call and differ in that flag alone.
// The commas inside the functions run their parts from left to right, so the backdrop and race
// exist before the board opens.
const std::vector<GalleryBoard>& GalleryBoards() {
    // One line a board: its picture's name and how it is opened.
    static const std::vector<GalleryBoard> boards = {
        {"main", [] { GameUI::MainBoard::Show(); }},
        {"chapter", [] { GameUI::ChapterChooseBoard::Show(); }, true},
        {"level", [] { GameUI::LevelChooseBoard::Show(0); }, true},
        {"prepare", [] { GameUI::GamePrepareBoard::Show(Level(101)); }, true},
        {"hud-racing", [] { Hud(101); }},
        {"hud-timing", [] { Hud(102); }},
        {"hud-racing-prop", [] { Hud(103); }},
        {"hud-elimination", [] { Hud(104); }},
        {"hud-elimination-prop", [] { Hud(201); }},
        {"hud-remote", [] { Hud(101); }, true},
        {"pause", [] { Backdrop(), HandRace(101, 6), GameUI::PauseDialog::Show(false); }, true},
        {"rank", [] { Backdrop(), HandRace(101, 6), GameUI::RankDialog::Show(); }, true},
        // Second with a crash: two of the three stars; fourth with one crash: a loss with one.
        {"result-won", [] { HandRace(101, 4, RaceEnd{2, 1}), GameUI::GameOverBoard::Show(); }, true},
        {"result-lost", [] { HandRace(101, 4, RaceEnd{4, 1}), GameUI::GameOverBoard::Show(); }, true},
        {"tutorial", Tutorial},
        {"guide-control", [] { GameUI::GuideControlSettingBoard::Show(); }},
        {"dialog", [] { GameUI::CommonDialog::Show("Leave the race? Its rewards are lost.", "OK", [] {}); }, true},
        {"waiting-tip", [] { GameUI::WaittingTip::Show("Loading the track"); }},
        {"login", [] { GameUI::LoginBoard::Show(); }, true},
        {"user-agreement", [] { GameUI::UserAgreementDialog::Show(nullptr); }, true},
        {"user-info", [] { GameUI::UserInfoBoard::Show(); }},
        {"nickname", [] { GameUI::ChangeNickNameDialog::Show(); }, true},
        {"redeem-code", [] { GameUI::RedeemCodeDialog::Show(); }, true},
        {"invite-code", [] { GameUI::InputInviteCodeDialog::Show(); }, true},
        {"invite-phone", [] { GameUI::InvitePhoneDialog::Show(); }, true},
        {"service", [] { GameUI::ServiceDialog::Show(); }, true},
        {"about", [] { GameUI::AboutDialog::Show(); }, true},
        {"online-chooser", [] { GameUI::ChooseOnlineMode::Show(); }, true},
        {"online-lobby", OnlineLobby, true},
        // The dialogs by themselves: over a board, that board's words are behind the dialog.
        {"online-create-room", [] { GameUI::CreateRoomDialog::Show(); }, true},
        {"online-join-locked", [] { GameUI::JoinRoomWithPwdDialog::Show(nullptr); }, true},
        {"online-room-id", [] { GameUI::InputRoomIdDialog::Show(); }, true},
        {"online-room", OnlineRoom, true},
        {"online-room-settings", [] { GameUI::RoomSettingDialog::Show(); }, true},
        {"challenge", [] { GameUI::ChallengeBoard::Show(); }, true},
        {"championships", [] { SampleChampionship(), GameUI::ChampionshipBoard::Show(); }, true},
        {"championship-detail", ChampionshipDetail, true},
        {"championship-ranking", ChampionshipRanking, true},
        {"leaderboard-empty", [] { GameUI::RankBoard::Show(nullptr); }, true},
        {"level-dialog", [] { GameUI::LevelDialog::Show(Level(101)); }, true},
        {"story", [] { GameUI::StoryBoard::Show(Level(101)); }, true},
        // The game paused: the countdown it opens four seconds later stays away from the picture.
        {"race-tasks", [] { Backdrop(), HandRace(101, 6), Engine::Time::SetTimeScale(0.0f), GameUI::GameTaskBoard::Show(false); }},
        {"finish-movie", [] { Backdrop(), HandRace(101, 6), GameUI::FinishMovieBoard::Show(); }, true},
        {"result-challenge", [] { HandRace(101, 4, RaceEnd{1, 0}), GameUI::UIGameOverInfoChallenge::Show(); }, true},
        {"result-online", OnlineResult},
        {"garage", [] { GameUI::GarageBoard::Show(4001); }, true},
        {"garage-locked", [] { GameUI::GarageBoard::Show(4004); }},
        {"bike-upgrade", [] { GameUI::MotorUpdateBoard::Show(4001); }, true},
        {"bike-board-older", [] { GameUI::BikeBoard::Show(4001); }, true},
        {"hero", [] { GameUI::HeroBoard::Show(3001); }, true},
        {"shop", [] { GameUI::ShopBoard::Show(GameClient::IAPType::Stamina); }, true},
        {"gift-free", [] { GameUI::FreeSpreeDialog::Show(GameClient::Client::Spree()->GetSpreeDataByID(1)); }},
        {"gift-paid", [] { GameUI::RMBSpreeDialog::Show(GameClient::Client::Spree()->GetSpreeDataByID(3), false); }, true},
        {"gift-sensor", [] { GameUI::SensorSpreeDialog::Show(); }, true},
        {"reward", [] { GameUI::RewardDialog::Show({{1001, 2000}, {1000, 50}, {3002, 1}, {4002, 1}, {6001, 3}}); }, true},
        {"tasks", [] { GameUI::TaskBoard::Show(); }, true},
        {"sign-in", [] { GameUI::SignBoard::Show(); }, true},
        {"weapons", [] { GameUI::WeaponBoard::Show(); }, true},
        {"props", [] { GameUI::PropBoard::Show(); }, true},
        {"currency", [] { GameClient::Client::Ins->currencyId = 1001, GameUI::CurrencyDialog::Show(); }, true},
        {"supply", [] { Backdrop(), HandRace(101, 6), GameUI::SupplyDialog::Show(6001); }, true},
        {"qr-advert", [] { GameUI::QRCodeAdDialog::Show(); }, true},
        {"net-match", [] { GameUI::NetMatchBoard::Show(); }, true},
        {"net-prepare", [] { RandomPrepare(); }},
    };
    return boards;
}

void ShowGalleryBoard(const GalleryBoard& board) {
    // Done first so that two hand-made races never stand side by side, and so that a time scale of
    // zero left by the last board is back to one.
    ClearGalleryBoard();
    // Set before the root is rebuilt and the board opened, so both already find the right mode.
    if (auto* config = GameClient::Client::Config()) config->TVMode = board.tv;
    GameUI::UIRoot::Rebuild();
    // Gives the fresh root, and the objects just destroyed, one frame before the new board opens.
    Engine::Runtime::RunFrame();
    board.show();
    // Long frames while the board settles (a tenth of a second each: few frames to draw), then two
    // of the usual length for the picture.
    auto* clock = dynamic_cast<Engine::FixedStepClock*>(&Engine::Time::clock());
    const double step = 0.1;
    // With the fixed-step clock, 4 seconds at 0.1 make 40 frames. With another clock the step
    // can't be set, so it counts on 60 frames a second and runs 240.
    const int frames = static_cast<int>(kGallerySettleSeconds / (clock ? step : 1.0 / 60.0));
    if (clock) clock->SetStep(step);
    for (int i = 0; i < frames; ++i) Engine::Runtime::RunFrame();
    // Also leaves the usual step in place for whatever runs next, including the single frame
    // before the next board.
    if (clock) clock->SetStep(1.0 / 60.0);
    for (int i = 0; i < 2; ++i) Engine::Runtime::RunFrame();
}

// Destroys what is in the shared list; the board's own UI goes when ShowGalleryBoard rebuilds the
// root.
void ClearGalleryBoard() {
    for (auto& g : Made())
        if (Engine::GameObject* o = g.get()) Engine::Destroy(o);
    // Emptied after the loop, so a second call in a row finds nothing left to destroy.
    Made().clear();
    // The race-tasks entry stops time. Without this reset, the boards after it would open with
    // game time standing still.
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace App
