#pragma once
// Playing online from the command line: the build configuration read with single-player off, and
// the game-server and platform-service addresses of the scene's configuration replaced.
#include <string>

namespace App {

// Wraps the composition's resource loader: the configuration "ClientConfig" reads with SingleMode
// off. Called after App::Compose, before the first scene loads.
void ReadConfigurationOnline();
// The scene's configuration uses this game-server address; called after the scene has loaded and
// before its first frame (the link reads the address when it starts).
void UseServer(const std::string& url);
// The scene's configuration uses this platform-service address (its build configuration's is
// replaced); called after the scene has loaded and before its first frame.
void UsePlatformService(const std::string& url);
// The loaded scene's client plays online (its configuration's SingleMode is off).
bool PlaysOnline();
// A request to the game server waits for its reply.
bool WaitsForServer();

}  // namespace App
