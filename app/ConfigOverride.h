#pragma once
// Switches of the build's configuration (the text asset "ClientConfig") changed for one run.
#include <string>

namespace App {

// The configuration is read with `key` set to `value`; calls add up. Wraps the composition's
// resource loader, so it comes after App::Compose and before the first scene loads.
void OverrideConfig(const std::string& key, bool value);

}  // namespace App
