/*
 * Looks up the client's shared texts and default loadout. Mode names and descriptions are
 * localised again on each call, and the default ids come from the system module's misc values, so
 * Client::System() must be available before they are asked for.
 */
#include "client/DataDef.h"

#include "client/Client.h"
#include "client/ModSystem.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

namespace {
std::string Localized(std::string_view key) { return Vantor::Foundation::FoundationSeams::ToLocalized(key); }
}  // namespace

const std::string& DataDef::OnlineGameName() {
    // The static keeps the text of the first call, so a later change of language does not alter
    // it.
    static const std::string name = Localized("GAMECLIENT_DATADEF");
    return name;
}

int DataDef::DefaultHero() { return Client::System()->GetMiscValue<int>("User.InitHero"); }
int DataDef::DefaultBike() { return Client::System()->GetMiscValue<int>("User.InitBike"); }
int DataDef::DefalutWeapon() { return Client::System()->GetMiscValue<int>("User.InitWeapon"); }

std::string DataDef::GetBikeLevel(const std::string& rank) {
    // Whole strings are compared: "S" gives "S", while "s", "SS" and an empty rank give "A".
    for (const char* r : {"A", "B", "C", "D", "S", "R"})
        if (rank == r) return rank;
    return "A";
}

// The key suffixes do not follow the enum's numbers: Racing is 1 but uses "_4", and Elimination is
// 2 but has no suffix. Match by member, not by value.
std::string DataDef::GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Racing: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_4");
        case GameMode::Elimination: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME");
        case GameMode::Timing: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_1");
        case GameMode::RacingProp: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_2");
        case GameMode::EliminationProp: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_3");
        // Reached by None and by numbers outside the enum.
        default: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_6");
    }
}

std::string DataDef::GameModeDesc(GameMode mode) {
    switch (mode) {
        case GameMode::Racing: return Localized("GAMECLIENT_DATADEF_GAMEMODEDESC_4");
        case GameMode::Elimination: return Localized("GAMECLIENT_DATADEF_GAMEMODEDESC");
        case GameMode::Timing: return Localized("GAMECLIENT_DATADEF_GAMEMODEDESC_1");
        case GameMode::RacingProp: return Localized("GAMECLIENT_DATADEF_GAMEMODEDESC_2");
        case GameMode::EliminationProp: return Localized("GAMECLIENT_DATADEF_GAMEMODEDESC_3");
        default: return Localized("GAMECLIENT_DATADEF_GAMEMODENAME_6");
    }
}

}  // namespace GameClient
