#pragma once
// The seven-day sign-in (client module "Sign"): once per local calendar day the player signs in and
// receives the reward of the next day of the row; a whole day missed, or the clock set back before
// the last sign-in, starts the row again at its first day. From the seventh day on every further
// day pays the seventh day's reward.
//
// Saved text: {"LastSignTime": time stamp, "Schedule": the last day signed, -1 for none}.
#include <map>
#include <memory>
#include <string>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/ModEventManager.h"
#include "client/records/Progress.h"
#include "progression/BusListener.h"

namespace Engine {
class Object;
}

namespace GameClient {

class ModSign : public ClientModule {
    VANTOR_COMPONENT(ModSign, ClientModule, "GameClient.ModSign")
public:
    // The module of the running client, or none.
    static ModSign* Current();

    std::map<int, SignData> SignDataList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
    void ResetData() override { SignDataList.clear(); }
    void OnDestroy() override;

    // Not signed yet on today's local date.
    bool CanSign() const;
    bool IsSignToday() const;
    // The row's position after the break check (a day missed or the clock set back ends the row).
    int Schedule();
    // The row of that day, the day held to 0..6; none when the table lacks it.
    const SignData* Item(int day) const;
    // Signs in: the granted rewards, or none when signing is not possible today.
    std::shared_ptr<RewardList> SignToday();
    // The rule dialog's text (Misc "Sign.Help").
    std::string SignHelp() const;
    // The picture of Misc "Sign.AdPic".
    Engine::Object* AdPic() const;

    // Raised on every day change; the sign-in board sets itself up again from it while it is open.
    Engine::Event<> OnDayChange;

private:
    SignInfo& Info() const;
    BusListener dayChange_{[this](EventEnum, const EventArgs&) { OnDayChange(); }};
};

}  // namespace GameClient
