#pragma once
// The frame loop does not drive the HTTP client itself; every HTTP poller of the services calls this
// first in its per-frame step, and the client is pumped once per frame however many pollers run.
namespace GameClient {

void PollHttpOncePerFrame();

}  // namespace GameClient
