// The game's real composition: App::Compose, which main calls, installs every seam whose owner is
// built; the shipped Boot scene carries every built client module in the client's slot order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Composition.h"
#include "client/Client.h"
#include "engine/core/Seam.h"
#include "engine/core/Type.h"
#include "foundation/json/Json.h"

namespace {

// Seams whose owning part is not built yet: the owner library exists, the part that would answer
// does not. Each leaves when its part is built (the test below fails until it does).
const std::set<std::string_view> kOwnerNotBuilt = {
    // The UI's GUI drawing.
    "FoundationSeams.DrawLabel",
    // The menu boards: login and main board; those the race boards open (heroes, garage, weapons,
    // props, the prop purchase, settings), the model show and the boards a race is left for.
    "ServicesSeams.ShowLoginBoard", "ServicesSeams.ShowMainBoard", "UISeams.LoginBoardShown",
    "UISeams.MainBoardShown", "UISeams.MainBoardGroup", "UISeams.ShowMainBoard", "RaceScreenSeams.ShowHeroBoard",
    "RaceScreenSeams.ShowGarageBoard", "RaceScreenSeams.ShowWeaponBoard", "RaceScreenSeams.ShowPropBoard",
    "RaceScreenSeams.ShowSupplyDialog", "RaceScreenSeams.ShowUserInfoBoard", "RaceScreenSeams.ModelShowToPrepare",
    "RaceScreenSeams.ShowMainMenuModel", "StorySeams.ShowRewardDialog",
    // Online play: the room's way back to the lobby, its connection and board, the online result panel.
    "RaceScreenSeams.BackAndEnterLobby", "StorySeams.RoomConnected", "StorySeams.OnlineRoomGroup",
    "StorySeams.ShowOnlinePanel",
};

TEST(Composition, InstallsEverySeamWhoseOwnerIsBuilt) {
    Engine::SeamBase::ResetAll();
    App::Compose();
    std::vector<std::string> missing, listedButInstalled;
    std::set<std::string_view> seen;
    for (const Engine::SeamBase* seam : Engine::SeamBase::All()) {
        seen.insert(seam->name());
        const bool pending = kOwnerNotBuilt.contains(seam->name());
        if (!pending && !seam->installed())
            missing.push_back(std::string(seam->name()) + " (owner " + std::string(seam->owner()) + ")");
        if (pending && seam->installed()) listedButInstalled.push_back(std::string(seam->name()));
    }
    EXPECT_TRUE(missing.empty()) << "not installed: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(listedButInstalled.empty()) << "built now, take them off the list: "
                                            << ::testing::PrintToString(listedButInstalled);
    for (std::string_view name : kOwnerNotBuilt) EXPECT_TRUE(seen.contains(name)) << name << " is no seam";
    // Every seam names the struct it belongs to and an owner above it.
    for (const Engine::SeamBase* seam : Engine::SeamBase::All()) {
        EXPECT_NE(seam->name().find("Seams."), std::string_view::npos) << seam->name();
        EXPECT_FALSE(seam->owner().empty()) << seam->name();
    }
    Engine::SeamBase::ResetAll();
}

TEST(Composition, TheBootSceneCarriesEveryBuiltModuleInTheClientsOrder) {
    std::ifstream file(std::string(VANTOR_ASSETS_DIR) + "/Scenes/Boot.scene.json");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const auto scene = Vantor::Data::Json::JObject::Parse(text.str());
    std::vector<std::string> onTheScene;
    for (const auto& object : *(*scene)["objects"]->AsArray())
        for (const auto& component : *(*object)["components"]->AsArray())
            onTheScene.push_back((*component)["type"]->AsString());

    std::vector<std::string> built, expected;
    for (std::string_view name : GameClient::Client::ModuleTypeNames())
        if (Engine::TypeRegistry::Find(name)) built.emplace_back(name);
    ASSERT_GE(built.size(), 20u) << "the composition links the modules' libraries";
    for (const std::string& name : onTheScene)
        if (std::find(built.begin(), built.end(), name) != built.end()) expected.push_back(name);
    EXPECT_EQ(expected, built) << "every built module, once, in the slot order";
}

}  // namespace
