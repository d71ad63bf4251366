// Any bytes as a saved module text, through the JSON mapper into every record type the modules save,
// strictly and as the modules read saved texts (a member that does not read dropped alone): only
// errors come out, and a record read writes out as a text that reads back to the same record.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "FuzzSupport.h"
#include "client/records/Items.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/MatchData.h"
#include "client/records/ModProp.h"
#include "client/records/ModWeapon.h"
#include "client/records/Progress.h"
#include "client/records/SettingInfo.h"
#include "client/records/UserInfo.h"
#include "foundation/json/Json.h"

using Vantor::Data::Json::JsonMapper;

namespace {

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// What the module saves: the record itself (a text of "null" reads as no record, which it replaces).
template <class T>
std::string Saved(const T& record) {
    if constexpr (IsShared<T>::value)
        return JsonMapper::ToJson(*record);
    else
        return JsonMapper::ToJson(record);
}

template <class T>
void Through(std::string_view text, const char* type, bool dropping) {
    T record{};
    try {
        std::optional<Vantor::Data::Json::JsonMemberDrops> drops;
        if (dropping) drops.emplace(nullptr);
        record = JsonMapper::ToObject<T>(text);
    } catch (const std::exception&) {
        return;  // the module keeps the text aside and starts fresh
    }
    if constexpr (IsShared<T>::value)
        if (!record) return;
    std::string written;
    try {
        written = Saved(record);
    } catch (const std::exception& e) {
        Fuzz::Fail(std::string("a ") + type + " read from a saved text cannot be saved: " + e.what());
    }
    try {
        const T again = JsonMapper::ToObject<T>(written);
        if (Saved(again) != written)
            Fuzz::Fail(std::string("a saved ") + type + " changes on its way back: " + written);
    } catch (const std::exception& e) {
        Fuzz::Fail(std::string("a saved ") + type + " does not read back: " + e.what() + ": " + written);
    }
}

template <class T>
void Through(std::string_view text, const char* type) {
    Through<T>(text, type, false);
    Through<T>(text, type, true);
}

template <class Record>
using Owned = std::map<int, std::shared_ptr<Record>>;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    using namespace GameClient;
    Through<std::shared_ptr<UserInfo>>(text, "user record");
    Through<std::shared_ptr<SettingInfo>>(text, "settings record");
    Through<Owned<ItemInfo>>(text, "item list");
    Through<Owned<PropInfo>>(text, "prop list");
    Through<Owned<BikeInfo>>(text, "bike list");
    Through<Owned<HeroInfo>>(text, "hero list");
    Through<Owned<WeaponInfo>>(text, "weapon list");
    Through<std::map<int, ChapterInfo>>(text, "chapter list");
    Through<MatchInfo>(text, "match record");
    Through<ChallengeInfo>(text, "challenge record");
    Through<ChampionshipInfo>(text, "championship record");
    Through<SignInfo>(text, "sign-in record");
    Through<SpreeInfo>(text, "gift pack record");
    Through<SensorSpreeInfo>(text, "sensor gift record");
    Through<AdsInfo>(text, "ads record");
    // The stamina module reads its two members straight from the tree (its record is only written).
    try {
        if (auto o = Vantor::Data::Json::JObject::Parse(text)) {
            (void)(*o)["NowValue"]->OptInt(0);
            (void)(*o)["RestoreStart"]->OptLong(0);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
