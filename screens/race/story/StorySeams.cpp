#include "screens/race/story/StorySeams.h"

#include "engine/core/Log.h"

namespace GameUI {

void StoryStandIns::NotAvailable(const char* what) { Engine::Debug::Log(std::string("[UI] not available: ") + what); }

}  // namespace GameUI
