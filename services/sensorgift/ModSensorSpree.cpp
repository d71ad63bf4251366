#include "services/sensorgift/ModSensorSpree.h"

#include "client/Client.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "client/records/Progress.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

ModSensorSpree* ModSensorSpree::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::SensorSpree)) return nullptr;
    return Client::SensorSpree<ModSensorSpree>();
}

SensorSpreeInfo& ModSensorSpree::Info() const {
    UserInfo& user = CurrentUser();
    if (!user.SensorSpreeInfo) user.SensorSpreeInfo = std::make_shared<SensorSpreeInfo>();
    return *user.SensorSpreeInfo;
}

void ModSensorSpree::InitInfo(const std::string& text) {
    rewardList = {RewardItemInfo(1000, 10), RewardItemInfo(1001, 600), RewardItemInfo(6001, 2)};
    std::shared_ptr<SensorSpreeInfo> info;
    if (!text.empty()) info = Json::JsonMapper::ToObject<std::shared_ptr<SensorSpreeInfo>>(text);
    CurrentUser().SensorSpreeInfo = info ? info : std::make_shared<SensorSpreeInfo>();
}

std::string ModSensorSpree::ToJson(UserInfo* user) {
    const UserInfo& u = user ? *user : CurrentUser();
    return Json::JsonMapper::ToJson(u.SensorSpreeInfo ? *u.SensorSpreeInfo : SensorSpreeInfo());
}

bool ModSensorSpree::CanReceive() const {
    const DateTime last = DateTimeExt::ToDateTime(Info().LastRecieveTime());
    const DateTime now = ModSystem::DateOnLocal();
    return last.Year() != now.Year() || last.Month() != now.Month() || last.Day() != now.Day();
}

std::shared_ptr<RewardList> ModSensorSpree::Receive() {
    if (!CanReceive()) return nullptr;
    Info().SetLastRecieveTime(Client::System()->TimeOnLocal());
    Client::Item()->GetRewards(rewardList, false);
    return std::make_shared<RewardList>(rewardList);
}

}  // namespace GameClient
