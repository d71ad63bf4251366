#pragma once
// Turns one switch of the build configuration ("ClientConfig") for this run, as the client reads it
// at its start; the file itself is left as it is. It wraps the composition's resource loader, so it
// is called after App::Compose, before the first scene loads.
#include <string>

namespace App {

void SwitchClientConfig(const std::string& key, bool value);

}  // namespace App
