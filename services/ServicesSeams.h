#pragma once
// What the services ask the UI layer (see engine/core/Seam.h): the current language and the
// language-aware text loader. Each stand-in lets the login road and the game-server link run
// headless on their own. What the services only tell the layers above goes up as facts
// (ServicesEvents.h); the stand-ins of those facts (a scene switch, a fresh UI root) are here.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Fact.h"
#include "engine/core/Seam.h"
#include "engine/core/Type.h"

namespace GameClient {

namespace detail {
// The scene, when the engine has it.
void LoadKnownScene(const std::string& scene);
// Replaces the scene object "UI" by a fresh one from "UI/Common/UI" when that template exists;
// else the old object is only removed.
void RebuildUIFromTemplate();
Engine::Object* LoadThroughFacade(const std::string& path, const Engine::TypeInfo& type);
}  // namespace detail

struct ServicesSeams {
    // The number of the current language (zh_CN 1000, zh_TW 1001, en_US 2000, fr_FR 3000).
    // Stand-in: English.
    static inline Engine::Seam<int()> LanguageId{"ServicesSeams.LanguageId", "ui", [] { return 2000; }};
    // How the client's texts are found (the word list differs by language). Stand-in: the resource
    // facade.
    static inline Engine::Seam<Engine::Object*(const std::string& path, const Engine::TypeInfo& type)> LoadTextAsset{
        "ServicesSeams.LoadTextAsset", "ui", detail::LoadThroughFacade};

    // Back to the stand-ins, with no subscribers to the services' facts (tests).
    static void Reset() {
        Engine::SeamBase::ResetGroup("ServicesSeams");
        Engine::FactBase::ResetGroup("ServicesEvents");
    }
};

}  // namespace GameClient
