#include "screens/online/Wiring.h"

namespace GameUI {

void ScreensOnlineWiring::Install() { InstallRandomMode(); }

}  // namespace GameUI
