// The game's real composition: App::Compose, which main calls, installs every seam whose owner is
// built, and every seam and fact points up: a seam's owner links the library that declares it, and
// a fact's subscribers link the library that publishes it. The shipped Boot scene carries every
// built client module in the client's slot order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Composition.h"
#include "client/Client.h"
#include "engine/core/Fact.h"
#include "engine/core/Seam.h"
#include "engine/core/Type.h"
#include "foundation/json/Json.h"

namespace {

struct Library {
    std::string_view name;
    bool built;                            // false for a folder with no sources yet
    std::vector<std::string_view> links;  // the libraries it links itself
};

// From the build (tests/app/CMakeLists.txt).
const std::vector<Library> kLibraries = {
#include "Libraries.inc"
};

// The library that declares each seams and events struct.
const std::map<std::string_view, std::string_view> kDeclaredIn = {
    {"EngineSeams", "engine"},          {"FoundationSeams", "foundation"}, {"ClientSeams", "client"},
    {"ClientEvents", "client"},         {"ServicesSeams", "services"},     {"ServicesEvents", "services"},
    {"UISeams", "ui"},                  {"UIEvents", "ui"},                {"RaceSeams", "race"},
    {"RaceEvents", "race"},             {"ProgressionSeams", "progression"}, {"OnlineEvents", "online"},
    {"DebugEvents", "client_debug"}};

const Library* Find(std::string_view name) {
    for (const Library& l : kLibraries)
        if (l.name == name) return &l;
    return nullptr;
}

// `from` links `to`, itself or through what it links.
bool Links(std::string_view from, std::string_view to) {
    std::vector<std::string_view> todo{from};
    std::set<std::string_view> seen;
    while (!todo.empty()) {
        const Library* l = Find(todo.back());
        todo.pop_back();
        if (!l) continue;
        for (std::string_view d : l->links) {
            if (d == to) return true;
            if (seen.insert(d).second) todo.push_back(d);
        }
    }
    return false;
}

std::string_view DeclaringLibrary(std::string_view name) {
    const auto it = kDeclaredIn.find(name.substr(0, name.find('.')));
    return it == kDeclaredIn.end() ? std::string_view() : it->second;
}

// Why a seam, or a subscriber of a fact, does not point up from the library that declares it
// (nothing when it does).
std::string Direction(std::string_view name, std::string_view declaredIn, std::string_view above) {
    if (declaredIn.empty()) return std::string(name) + ": declared in no known library";
    if (!Find(above)) return std::string(name) + ": " + std::string(above) + " is no library";
    if (above == declaredIn) return std::string(name) + ": inside " + std::string(above);
    if (Links(declaredIn, above)) return std::string(name) + ": down from " + std::string(declaredIn) + " to " + std::string(above);
    if (!Links(above, declaredIn))
        return std::string(name) + ": sideways from " + std::string(declaredIn) + " to " + std::string(above);
    return {};
}

// Every seam that does not point up, and every seam of a built owner that is not installed.
std::vector<std::string> SeamProblems() {
    std::vector<std::string> out;
    for (const Engine::SeamBase* seam : Engine::SeamBase::All()) {
        if (std::string why = Direction(seam->name(), DeclaringLibrary(seam->name()), seam->owner()); !why.empty())
            out.push_back(why);
        else if (Find(seam->owner())->built && !seam->installed())
            out.push_back(std::string(seam->name()) + ": not installed by " + std::string(seam->owner()));
    }
    return out;
}

// Every subscription to a fact from a library that does not link its publisher.
std::vector<std::string> FactProblems() {
    std::vector<std::string> out;
    for (const Engine::FactBase* fact : Engine::FactBase::All()) {
        if (DeclaringLibrary(fact->name()) != fact->publisher())
            out.push_back(std::string(fact->name()) + ": published by " + std::string(fact->publisher()) +
                          ", declared elsewhere");
        for (std::string_view subscriber : fact->subscribers())
            if (std::string why = Direction(fact->name(), fact->publisher(), subscriber); !why.empty())
                out.push_back(why);
    }
    return out;
}

class Composition : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SeamBase::ResetAll();
        App::Compose();
    }
    void TearDown() override { Engine::SeamBase::ResetAll(); }
};

TEST_F(Composition, InstallsEverySeamOfABuiltOwnerAndEverySeamAndFactPointsUp) {
    ASSERT_TRUE(Find("race") && Find("screens_menus")) << "the build's libraries";
    EXPECT_EQ(SeamProblems(), std::vector<std::string>{});
    EXPECT_EQ(FactProblems(), std::vector<std::string>{});
    // The race's end reaches progression's judging; the main board's buttons for the boards beside
    // the menus reach the screens that hold them.
    for (const Engine::FactBase* fact : Engine::FactBase::All()) {
        if (fact->name() == "RaceEvents.Finished")
            EXPECT_EQ(fact->subscribers(), std::vector<std::string_view>{"progression"});
        if (fact->name() == "UIEvents.BoardWanted")
            EXPECT_EQ(fact->subscribers(), (std::vector<std::string_view>{"screens_race", "screens_online"}));
    }
}

TEST_F(Composition, ASeamOrFactThatDoesNotPointUpIsFound) {
    const Engine::Seam<void()> down{"RaceSeams.ProbeDown", "client", [] {}};
    const Engine::Seam<void()> sideways{"RaceSeams.ProbeSideways", "services", [] {}};
    const Engine::Seam<void()> inside{"RaceSeams.ProbeInside", "race", [] {}};
    const Engine::Seam<bool()> up{"RaceSeams.ProbeUp", "progression", [] { return false; }};
    EXPECT_EQ(SeamProblems(), (std::vector<std::string>{"RaceSeams.ProbeDown: down from race to client",
                                                        "RaceSeams.ProbeSideways: sideways from race to services",
                                                        "RaceSeams.ProbeInside: inside race",
                                                        "RaceSeams.ProbeUp: not installed by progression"}));
    Engine::Fact<> fact{"RaceEvents.Probe", "race"};
    fact.Subscribe("client", [] {});
    fact.Subscribe("progression", [] {});
    EXPECT_EQ(FactProblems(), std::vector<std::string>{"RaceEvents.Probe: down from race to client"});
}

TEST_F(Composition, TheBootSceneCarriesEveryBuiltModuleInTheClientsOrder) {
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
