#pragma once
// The depth-camera daily gift (client module "SensorSpree"): players who steer by body lean get a
// fixed gift once per local calendar date. Any other date than the last claim's allows a claim, so a
// clock set back allows one too.
//
// Saved text: {"LastRecieveTime": game time stamp of the last claim, 0 for never}.
#include <memory>
#include <string>

#include "client/ClientModule.h"
#include "client/records/Items.h"

namespace GameClient {

class SensorSpreeInfo;

class ModSensorSpree : public ClientModule {
    VANTOR_COMPONENT(ModSensorSpree, ClientModule, "GameClient.ModSensorSpree")
public:
    // The module of the running client, or none.
    static ModSensorSpree* Current();

    // The gift, in order: 10 diamonds, 600 coins, 2 missiles. Built at every InitInfo.
    RewardList rewardList;

    bool CanReceive() const;
    // Grants the gift and returns it; none when today's was claimed.
    std::shared_ptr<RewardList> Receive();

    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;

private:
    SensorSpreeInfo& Info() const;
};

}  // namespace GameClient
