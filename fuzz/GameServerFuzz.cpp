// Any bytes as the "pack" of a POST to the local game server (plain, and as the encrypted form's
// ciphertext): it answers every request with a status and never stops.
#include <string>

#include "FuzzSupport.h"
#include "engine/net/FormEncoding.h"
#include "tools/gameserver/GameServer.h"

using namespace VantorTools;

namespace {
void Ask(GameServer& server, const std::string& body) {
    HttpRequest request;
    request.method = "POST";
    request.target = request.path = GameServer::kApiPath;
    request.version = "HTTP/1.1";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = body;
    request.form = Engine::FormEncoding::Decode(body);
    HttpResponse response;
    try {
        response = server.Handle(request);
    } catch (const std::exception&) {
        return;  // the HTTP server answers 500
    }
    if (response.status < 200 || response.status > 599) Fuzz::Fail("a reply without a status");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string input(Fuzz::Text(data, size));
    // A fresh server each time (never started: the handler is called directly), so that what one
    // input saves does not pile up.
    GameServer server;
    Ask(server, "uid=u1&pack=" + Engine::FormEncoding::Escape(input));
    Ask(server, input);  // the whole form as sent
    server.SetEncrypt(true);
    Ask(server, "uid=u1&pack=" + Engine::FormEncoding::Escape(input));
    return 0;
}
