// Any bytes as the game server's reply to a batch of the game's requests: the queue splits it, every
// operation reads its element or reports a failure, and nothing else happens.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"

using namespace GameClient;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    WebManager::ResetQueue();
    int reports = 0;
    auto done = [&](bool) { ++reports; };
    Interface::SystemLogin("u1", [&](bool, Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>) { ++reports; });
    Interface::GetServerInfo(1, 2, 3, 4, 5, done);
    Interface::SystemSaveData("u1", "User", "{}", done);
    Interface::GetServerTime(done);
    Interface::GetPlace(1, 2, 3, 4, 5, done);
    WebManager::sendList = std::exchange(WebManager::waitList, {});

    WebRequest request;
    request.content.assign(reinterpret_cast<const char*>(data), size);
    WebManager::OnReply(request);
    if (reports != 5) Fuzz::Fail("an operation was not reported exactly once");
    WebManager::ResetQueue();
    return 0;
}
