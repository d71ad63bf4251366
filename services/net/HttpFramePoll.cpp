#include "services/net/HttpFramePoll.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/WWW.h"

namespace GameClient {

void PollHttpOncePerFrame() {
    static int lastFrame = -1;
    static double lastTime = -1.0;
    // Outside a frame (a direct call) there is no frame to share, so it always pumps.
    if (Engine::Runtime::InFrame()) {
        const int frame = Engine::Time::frameCount();
        const double time = Engine::Time::unscaledTime();
        if (frame == lastFrame && time == lastTime) return;
        lastFrame = frame;
        lastTime = time;
    }
    Engine::HttpPump::Poll();
}

}  // namespace GameClient
