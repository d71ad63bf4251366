#pragma once
// Switches of the build's configuration (the text asset "ClientConfig") changed for one run.
#include <string>

namespace App {

// The configuration is read with `key` set to `value`; calls add up.
void OverrideConfig(const std::string& key, bool value);

}  // namespace App
