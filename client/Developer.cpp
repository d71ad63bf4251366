/*
 * Keeps the process-wide developer switch in one atomic flag, initially off.
 */
#include "client/Developer.h"

#include <atomic>

namespace GameClient {
namespace {
std::atomic<bool> enabled{false};
}

bool Developer::Enabled() { return enabled.load(); }
void Developer::SetEnabled(bool on) { enabled.store(on); }

}  // namespace GameClient
