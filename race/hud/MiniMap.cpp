/*
 * Drives the minimap's camera and markers, and a global shader value that scrolls with the track's
 * direction. A tag's Start spawns its marker next to the minimap camera and hands the player's
 * marker to it; until then the camera's Update does nothing. The camera therefore has to be
 * registered before the tags start.
 */
#include "race/hud/MiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Assets.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/scene/LayersAndTags.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/track/LineManager.h"
#include "race/track/RaceLine.h"

namespace Game {

using Engine::Vector3;

void MiniMapCamera::Start() {
    // The map picture is loaded under the active scene's name, so a track's sprite has to carry
    // that name.
    if (Engine::SpriteRenderer* map = Minimap.get())
        map->SetSprite(Engine::Resources::Load<Engine::Sprite>(Engine::SceneManager::GetActiveScene().name()));
}

void MiniMapCamera::Update() {
    Engine::GameObject* tag = PlayerTag.get();
    if (!tag) return;
    const Vector3 marker = tag->transform()->position();
    const Vector3 own = transform()->position();
    // Follows the marker over the ground only and keeps the camera's own height.
    transform()->SetPosition({marker.x, own.y, marker.z});
    if (Engine::GameObject* frame = MiniMapUi.get())
        TransformExtensionMethods::SetEulerAngleZ(frame->transform(), tag->transform()->eulerAngles().y);
}

void MiniMapTag::Start() {
    MiniMapCamera* camera = MiniMapCamera::Ins();
    if (!camera) return;
    const Tags* tags = Tags::Ins();
    const bool player = tags && gameObject()->CompareTag(tags->Player);
    // The player's marker lies 2 units higher than the others, so from above it covers them.
    y = player ? -50.f : -52.f;
    Engine::GameObject* marker = SceneObjectUtility::LoadAndIns(player ? PlayerMarker : AiMarker);
    if (!marker) return;
    marker->transform()->SetParent(camera->transform()->parent(), false);
    if (player) camera->PlayerTag = marker;
    tagInstance = marker->transform();
}

void MiniMapTag::Update() {
    Engine::Transform* marker = tagInstance.get();
    if (!marker || !marker->gameObject()->activeInHierarchy()) {
        // Also reached when Start made no marker. Showing a hidden marker again does not restart
        // the tag.
        SetEnabled(false);
        return;
    }
    // The marker is only seen on the drawn minimap.
    if (!Engine::RenderSystem::rendersFrames()) return;
    const Vector3 own = transform()->position();
    marker->SetPosition({own.x, y, own.z});
    const Vector3 e = marker->eulerAngles();
    // Only the heading is copied, so the marker keeps its own tilt when the bike leans.
    marker->SetEulerAngles({e.x, transform()->eulerAngles().y, e.z});
}

void IndicatorShaderConfig::Start() {
    const RaceLineManager* lines = RaceLineManager::Ins();
    const RaceLine* line = lines ? lines->Current() : nullptr;
    arg.y = line && line->IsReverse ? 1.f : -1.f;
}

void IndicatorShaderConfig::Update() {
    // arg.y is the sign: speed 2 over 0.5 seconds adds 1 on a reversed line and takes 1 away
    // otherwise.
    arg.x += speed * Engine::Time::deltaTime() * arg.y;
    Engine::Shader::SetGlobalVector(GlobalName, arg);
}

}  // namespace Game
