#include "services/net/GameServerHooks.h"

#include "engine/platform/Application.h"

namespace GameClient {

using Vantor::Data::Json::JArray;
using Vantor::Data::Json::JRef;

std::function<std::string()> GameServerHooks::ManagerURL;
std::function<bool()> GameServerHooks::Log;
std::function<std::optional<bool>()> GameServerHooks::PackEncrypt;
std::function<std::string()> GameServerHooks::UserID;
std::function<int()> GameServerHooks::LanguageId;
std::function<void(const JRef<JArray>&)> GameServerHooks::UpdateSpreeDatas;
std::function<void(const JRef<JArray>&)> GameServerHooks::UpdateSpreeShowDatas;
std::function<void(const ServerSwitches&)> GameServerHooks::ApplyServerSwitches;
std::function<void(int64_t)> GameServerHooks::UpdateServerTime;

void GameServerHooks::Reset() {
    ManagerURL = [] { return std::string(); };
    Log = [] { return false; };
    PackEncrypt = nullptr;
    UserID = [] { return Engine::Application::deviceUniqueIdentifier(); };
    LanguageId = [] { return 2000; };
    UpdateSpreeDatas = [](const JRef<JArray>&) {};
    UpdateSpreeShowDatas = [](const JRef<JArray>&) {};
    ApplyServerSwitches = [](const ServerSwitches&) {};
    UpdateServerTime = [](int64_t) {};
}

namespace {
const bool installed = (GameServerHooks::Reset(), true);
}

}  // namespace GameClient
