/*
 * Loads the Misc table for the typed lookups, advances the server clock every frame and watches
 * the local date in a routine. InitData must come before lookups that expect values, and InitInfo
 * starts the watch.
 */
#include "client/ModSystem.h"

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "engine/core/Time.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

void ModSystem::LogMissing(const std::string& key) const {
    Engine::Debug::LogError("MiscValue : " + key + "not found!");
}

std::string ModSystem::GetMiscValue(const std::string& key) const {
    auto it = miscDict.find(key);
    // The typed lookups read through this one, so a missing key reaches the number parser as empty
    // text.
    return it == miscDict.end() ? std::string() : it->second;
}

DateTime ModSystem::DateOnLocal() {
    const Engine::LocalDateTime now = Engine::Time::Now();
    return DateTime(now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond,
                    DateTimeKind::Local);
}

void ModSystem::InitData(Vantor::Data::SQLite::DbAccess& db) {
    auto reader = db.ReadFullTable("Misc");
    while (reader && reader->Read()) {
        std::string key = SqlReaderExt::Get<std::string>(*reader, "Key");
        std::string value = SqlReaderExt::Get<std::string>(*reader, "Value");
        // emplace may have moved the key away even when it inserts nothing, so the message reads
        // it from the row again.
        if (!miscDict.emplace(std::move(key), std::move(value)).second)
            throw std::runtime_error("Misc holds the key \"" + SqlReaderExt::Get<std::string>(*reader, "Key") +
                                     "\" twice");
    }
    Client::Log("[Client] Use Data Version = " + std::to_string(GetMiscValue<int>("Version")));
}

void ModSystem::InitInfo(const std::string& text) {
    ClientModule::InitInfo(text);
    // One check per client: every start-up would otherwise add another and send the event once more.
    StopRoutine(crossDay_);
    crossDay_ = StartRoutine(CheckCrossDay());
}

void ModSystem::Update() {
    ClientModule::Update();
    // Unscaled time keeps the server clock going when the game's time scale is slowed or set to 0.
    _timeOnServer += Engine::Time::unscaledDeltaTime();
}

Engine::Routine ModSystem::CheckCrossDay() {
    DateTime last = DateOnLocal();
    for (;;) {
        co_await Engine::WaitForSeconds(2.0f);
        const DateTime now = DateOnLocal();
        // Compares calendar dates, not elapsed time: 23:59:59 followed by 00:00:01 counts, and so
        // does a clock set back to an earlier day. A jump over several days sends one event.
        if (now.Year() != last.Year() || now.Month() != last.Month() || now.Day() != last.Day()) {
            Engine::Debug::Log("跨天了");
            if (Client::Ins && Client::Ins->HasModule(ModuleSlot::EventMgr))
                Client::EventMgr()->SendEvent(EventEnum::System_OverDay, {});
        }
        // Moved on in each round, so a change of date is reported once.
        last = now;
    }
}

}  // namespace GameClient
