/*
 * Listens to the game's event bus and turns selected events into analytics reports. An event
 * enters at OnAllEvent, passes Analytics, which requires an initialised client and contains
 * failures, and ends in Map, where a switch picks the report. Values arrive as std::any, so small
 * helpers fetch them by index and convert them, throwing when one is absent or of an unsupported
 * type; Map relies on the catch in Analytics and handles no errors itself. The subscription is
 * remembered in bus_, which Listen sets and OnDisable clears.
 */
#include "services/analytics/ModAnalytics.h"

#include <stdexcept>
#include <typeinfo>

#include "client/Client.h"
#include "client/GameMode.h"
#include "client/ModGame.h"
#include "client/RegionEnum.h"
#include "client/records/Items.h"
#include "client/records/MatchData.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModItem.h"
#include "engine/core/Log.h"
#include "foundation/util/NumberFormat.h"
#include "services/native/ModNative.h"
#include "services/platform/LumoCenter.h"
#include "services/platform/PlatformStart.h"

namespace GameClient {

namespace {

using Vantor::Foundation::NumberText::FormatDouble;
using Vantor::Foundation::NumberText::FormatFloat;

// A value as a report writes it; a kind of value this layer cannot name is a mapping error.
std::string Text(const std::any& a) {
    // any_cast matches the exact type only, so each supported type needs its own line; an unsigned
    // value, for example, falls through to the throw. An empty value and a null C string both
    // become empty text.
    if (!a.has_value()) return "";
    if (const auto* v = std::any_cast<std::string>(&a)) return *v;
    if (const auto* v = std::any_cast<const char*>(&a)) return *v ? *v : "";
    if (const auto* v = std::any_cast<int>(&a)) return std::to_string(*v);
    if (const auto* v = std::any_cast<std::int64_t>(&a)) return std::to_string(*v);
    if (const auto* v = std::any_cast<bool>(&a)) return *v ? "True" : "False";
    if (const auto* v = std::any_cast<float>(&a)) return FormatFloat(*v);
    if (const auto* v = std::any_cast<double>(&a)) return FormatDouble(*v);
    if (const auto* v = std::any_cast<GameMode>(&a)) return MemberName(*v);
    if (const auto* v = std::any_cast<MatchMode>(&a)) return MemberName(*v);
    if (const auto* v = std::any_cast<BikeUpgradeType>(&a)) return BikeUpgradeName(*v);
    if (const auto* v = std::any_cast<RegionEnum>(&a)) return std::string(RegionName(*v));
    throw std::invalid_argument(std::string("a value of type ") + a.type().name() + " has no text");
}

// Reads a whole number from any of several forms. Fractions are cut towards zero, so 2.9 gives 2
// and -2.9 gives -2, and text is parsed. Enums have no branch and end in bad_any_cast, so a sender
// has to pass them as int where Map uses this.
int Int(const std::any& a) {
    if (const auto* v = std::any_cast<int>(&a)) return *v;
    if (const auto* v = std::any_cast<std::int64_t>(&a)) return static_cast<int>(*v);
    if (const auto* v = std::any_cast<bool>(&a)) return *v ? 1 : 0;
    if (const auto* v = std::any_cast<float>(&a)) return static_cast<int>(*v);
    if (const auto* v = std::any_cast<double>(&a)) return static_cast<int>(*v);
    if (const auto* v = std::any_cast<std::string>(&a)) return Vantor::Foundation::NumberText::ParseInt(*v);
    throw std::bad_any_cast();
}

double Number(const std::any& a) {
    if (const auto* v = std::any_cast<double>(&a)) return *v;
    if (const auto* v = std::any_cast<float>(&a)) return *v;
    return Int(a);
}

// A short event raises out_of_range, which Analytics catches, instead of reading past the end. The
// returned reference is valid only as long as the event's values are.
const std::any& At(const EventArgs& p, size_t i) {
    if (i >= p.size()) throw std::out_of_range("the event has no value " + std::to_string(i));
    return p[i];
}

// A game-data row as reports name it: its id, " : ", its display name.
template <class Row>
std::string Label(const Row& row, int id, const char* what) {
    // Row is a pointer-like handle that may be null; id is passed separately because a null row
    // cannot supply it for the message. A row with ID 7 and name Falcon gives "7 : Falcon".
    if (!row) throw std::out_of_range(std::string("no ") + what + " " + std::to_string(id));
    return std::to_string(row->ID) + " : " + row->Name;
}

// Here the name leads: ID 7 named Falcon gives "Falcon(7)".
std::string Tag(const ItemData& item) { return item.Name + "(" + std::to_string(item.ID) + ")"; }

// The amount of the three item events travels as the number, so these reach the host.
void ItemEvent(EventEnum e, const EventArgs& p) {
    ModItem* items = Client::Item();
    const int id = Int(At(p, 0));
    const ItemDataPtr item = items ? items->Item(id) : nullptr;
    if (!item) return;  // an item the table lacks is no report
    // Read after the table check, so an unknown item is dropped quietly even when its amount is
    // missing; for a known item a missing amount throws.
    const int amount = Int(At(p, 1));
    const AnalyticsParameters itemId{{"ItemID", Label(item, id, "item")}};
    const bool diamond = item->Type == ItemType::Diamond;
    if (e == EventEnum::Item_Use) AnalyticsMgr::Use(Tag(*item), amount);
    // The third argument selects the overload that forwards to the host; the two-argument one has
    // an empty body.
    AnalyticsMgr::Event(EventName(e), itemId, amount);
    if (e == EventEnum::Item_Gain && diamond) AnalyticsMgr::Reward(amount, Tag(*item));
    if (e == EventEnum::Item_Use && diamond) AnalyticsMgr::Purchase(Tag(*item), 1, -amount);
}

}  // namespace

// Checks the module slot before using the typed accessor. Callers must test for null, which they
// get before the client exists or when it has no analytics module.
ModAnalytics* ModAnalytics::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Analytics)) return nullptr;
    return Client::Analytics<ModAnalytics>();
}

void ModAnalytics::Init() {
    // The answer is ignored: the platform client is started on the next line without waiting for
    // it.
    ModNative::RequestTracking([](JObjectRef) {});
    StartPlatformClient();
}

void ModAnalytics::SetAccount(const std::string& id, const std::string& name) {
    Vantor::LumoCenter::LumoCenter::SetAccount(id, name);
    AnalyticsMgr::SetAccountID(id);
    AnalyticsMgr::SetAccountName(name);
}

// Map also calls this for Game_End, so OnValid listeners then run while the bus is still
// delivering that event.
void ModAnalytics::SetValid() {
    Vantor::LumoCenter::LumoCenter::SetValid();
    OnValid();
}

AnalyticsParameters ModAnalytics::Param(const std::vector<std::any>& p) {
    if (p.size() % 2 != 0) Engine::Debug::LogError("Param should be pair!");
    AnalyticsParameters out;
    // Starting at 1 and reading i - 1 stays in range for an odd length: of three values only the
    // pair 0 and 1 is taken. A repeated key keeps its last value, and a value Text cannot write
    // throws to the caller.
    for (size_t i = 1; i < p.size(); i += 2) out[Text(p[i - 1])] = Text(p[i]);
    return out;
}

void ModAnalytics::Update() {
    ClientModule::Update();
    AnalyticsMgr::OnUpdate();
}

// The bus may come up after this module (its client is made last): the start listens when the
// enabling could not.
void ModAnalytics::OnEnable() { Listen(); }
void ModAnalytics::Start() { Listen(); }

void ModAnalytics::OnDisable() {
    // The binding has to name the same object and method as the one in Listen to match it.
    // Clearing bus_ afterwards lets the next OnEnable subscribe again.
    if (ModEventManager* bus = bus_.get())
        bus->RemoveSysListener(EventEnum::AllEvent, EventListener::Bind(this, &ModAnalytics::OnAllEvent));
    bus_ = nullptr;
}

void ModAnalytics::Listen() {
    // Runs from both OnEnable and Start; once bus_ is set the second call does nothing, so an
    // event is not reported twice. Without a client or event manager bus_ stays empty and the
    // later call tries again.
    if (bus_.get() || !Client::Ins || !Client::Ins->HasModule(ModuleSlot::EventMgr)) return;
    ModEventManager* bus = Client::EventMgr();
    bus->AddSysListener(EventEnum::AllEvent, EventListener::Bind(this, &ModAnalytics::OnAllEvent));
    bus_ = bus;
}

void ModAnalytics::OnAllEvent(EventEnum eventType, const EventArgs& p) {
    if (enabled()) Analytics(eventType, p);
}

void ModAnalytics::Analytics(EventEnum eventType, const EventArgs& p) {
    // Events that arrive before the client is initialised are dropped, not queued.
    if (!Client::IsInited()) return;
    try {
        Map(eventType, p);
    } catch (const std::exception& e) {
        const char* name = EventName(eventType);
        const std::string event = name ? name : std::to_string(static_cast<int>(eventType));
        std::string values;
        for (size_t i = 0; i < p.size(); ++i) {
            std::string text;
            // The value Text rejects may be the very cause of this failure, so each one is tried
            // on its own and replaced by its type name. Without the inner catch a second throw
            // would leave this handler and reach the bus.
            try {
                text = Text(p[i]);
            } catch (const std::exception&) {
                text = p[i].type().name();
            }
            values += (i ? "," : "") + text;
        }
        Engine::Debug::LogError("[Analytics] Error! Event=" + event + ", param=" + (p.empty() ? "null" : values));
        Engine::Debug::LogError(e.what());
        // As e is caught by reference, typeid names the type actually thrown, not std::exception.
        AnalyticsMgr::Event("Syetem_AnalyticsException", {{"Exception", typeid(e).name()}, {"EventType", event}});
    }
}

void ModAnalytics::Map(EventEnum e, const EventArgs& p) {
    using A = AnalyticsMgr;
    // May throw through At or Text. Arguments are evaluated before the report call, so a bad value
    // means no report rather than a partial one.
    const auto text = [&p](size_t i) { return Text(At(p, i)); };
    switch (e) {
        case EventEnum::System_SignToday:
            A::Event(EventName(e), {{"Schedule", std::to_string(Int(At(p, 0)))}});
            break;
        case EventEnum::System_OrderPaied:
            A::Pay(text(0), Number(At(p, 1)), Number(At(p, 2)));
            break;
        case EventEnum::Game_End: {
            const MatchInfo* match = Client::Game() ? Client::Game()->MatchInfo.get() : nullptr;
            // Value 10 is read first, so a Game_End with fewer than eleven values throws here, and
            // neither the report nor SetValid follows.
            const std::any& mode = At(p, 10);
            // The race reports its match mode last; the report asks whether it was a challenge.
            const MatchMode* matchMode = std::any_cast<MatchMode>(&mode);
            // Without a current match the name is left empty: match id 42 is then written as "42
            // :".
            A::Event(EventName(e), {{"GameMode", text(0)},
                                    {"MatchID", text(1) + " :" + (match ? match->GetMatchName() : std::string())},
                                    {"IsOnline", text(2)},
                                    {"IsChampionship", text(3)},
                                    {"HeroID", text(4)},
                                    {"BikeID", text(5)},
                                    {"Rank", text(6)},
                                    {"RunTime", text(7)},
                                    {"Crash", text(8)},
                                    {"IsComplete", text(9)},
                                    {"IsChallenge", matchMode ? (*matchMode == MatchMode::Challenge ? "True" : "False")
                                                              : Text(mode)}});
            SetValid();
            break;
        }
        case EventEnum::Game_Win:
            A::GameWin(text(0));
            break;
        case EventEnum::Game_Fail:
            A::GameFail(text(0), "");
            break;
        case EventEnum::Bike_Unlock:
        case EventEnum::Bike_Upgrade: {
            const int id = Int(At(p, 0));
            ModBike* bikes = Client::Bike();
            // A missing module and an unknown id both give a null row, so Label throws and the
            // failure is logged, unlike the item events, which drop an unknown item quietly.
            AnalyticsParameters parameters{{"BikeID", Label(bikes ? bikes->Item(id) : BikeDataPtr(), id, "bike")}};
            // Only an upgrade carries value 1; an unlock must not read it, or an event holding
            // just the id would throw.
            if (e == EventEnum::Bike_Upgrade)
                parameters["UpgradeType"] = BikeUpgradeName(static_cast<BikeUpgradeType>(Int(At(p, 1))));
            A::Event(EventName(e), parameters);
            break;
        }
        case EventEnum::Hero_Unlock:
        case EventEnum::Hero_Upgrade: {
            const int id = Int(At(p, 0));
            ModHero* heroes = Client::Hero();
            A::Event(EventName(e), {{"HeroID", Label(heroes ? heroes->Item(id) : HeroDataPtr(), id, "hero")}});
            break;
        }
        case EventEnum::Item_Gain:
        case EventEnum::Item_Use:
        case EventEnum::Item_Buy:
            ItemEvent(e, p);
            break;
        case EventEnum::Player_ChangeNickName:
            A::Event(EventName(e), {{"NickNmae", text(0)}});
            break;
        case EventEnum::Task_GetReward: {
            // The task's mode and name belong to the progression above this layer: the report
            // carries the mode's number and the task's id.
            const std::any& mode = At(p, 0);
            // The type test accepts exactly int; any other mode is reported as empty text instead
            // of failing the event. The task id still has to convert.
            A::Event(EventName(e), {{"TaksMode", mode.type() == typeid(int) ? text(0) : std::string()},
                                    {"TaskID", std::to_string(Int(At(p, 1)))}});
            break;
        }
        case EventEnum::Guide_Start:
        case EventEnum::Guide_Finish:
            A::Event(EventName(e), {{"GuideID", text(0)}});
            break;
        case EventEnum::Guide_Operation:
            A::Event(EventName(e), {{"GuideID", text(0)}, {"GuideOperation", text(1)}});
            break;
        // The listener receives all events, so one without a case is normal and no error.
        default:
            break;
    }
}

}  // namespace GameClient
