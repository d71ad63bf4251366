/*
 * Lets effect tests read back what was drawn. The render system calls the recorder, which appends
 * the call to a list for its kind, and a test inspects the lists after rendering a camera or
 * running a frame. The lists grow until Clear is called, so a test that counts draws must empty
 * them first. Effects are added through a helper that has the shader in place before they wake,
 * and they form a chain in the order they were added.
 */
#pragma once
// A fresh engine with the shipped shaders and textures, a strong device, and a render backend that
// notes what each frame asks of it (the headless one draws nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/util/DeviceLevel.h"

namespace RaceTest {

// Textures, materials and meshes are kept as plain pointers, so they must be compared while their
// owners still live. Camera frames and immediate batches are copied and keep the values they had
// at the draw.
struct RecordingBackend : Engine::RenderBackend {
    struct BlitCall {
        Engine::Texture* source;
        Engine::RenderTexture* dest;
        Engine::Material* material;
    };
    std::vector<Engine::CameraFrame> cameras;
    std::vector<BlitCall> blits;
    std::vector<Engine::ImmediateBatch> immediate;
    std::vector<std::pair<const Engine::Mesh*, Engine::Material*>> meshes;
    void DrawCamera(const Engine::CameraFrame& f) override { cameras.push_back(f); }
    void Blit(Engine::Texture* s, Engine::RenderTexture* d, Engine::Material* m, int) override { blits.push_back({s, d, m}); }
    void DrawMesh(const Engine::Mesh& mesh, const Engine::Matrix4x4&, Engine::Material* m, int, Engine::RenderTexture*) override {
        meshes.emplace_back(&mesh, m);
    }
    void DrawImmediate(const Engine::ImmediateBatch& b, Engine::RenderTexture*) override { immediate.push_back(b); }
    void Clear() { cameras.clear(), blits.clear(), immediate.clear(), meshes.clear(); }
};

class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA, VANTOR_ASSETS_DIR});
        DeviceLevel::SetScore(90);
        Engine::Screen::SetResolution(1280, 720);
        auto r = std::make_unique<RecordingBackend>();
        // Taken before the move below, which leaves r empty.
        backend = r.get();
        Engine::RenderSystem::SetBackend(std::move(r));
    }
    void TearDown() override {
        // Destroys the recorder, so backend must not be used after this point.
        Engine::RenderSystem::SetBackend(nullptr);
        Engine::Runtime::Reset();
        // The time scale is shared by the whole process; a test that pauses the game would
        // otherwise stop the next one too.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        DeviceLevel::SetScore(0);
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A camera object (its effects are added to it by the test).
    Engine::Camera* NewCamera(const char* name = "Camera") {
        auto* g = Engine::GameObject::Create(name);
        auto* c = g->AddComponent<Engine::Camera>();
        c->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        return c;
    }
    // An effect with its shader on the camera's object.
    template <class T>
    T* Effect(Engine::Camera* cam, const char* shader) {
        auto* g = cam->gameObject();
        // An effect that woke without its shader could turn itself off. Switching the whole object
        // also sends effects added earlier through a disable and enable.
        g->SetActive(false);
        T* e = g->AddComponent<T>();
        e->shader = Engine::Shader::Find(shader);
        g->SetActive(true);
        return e;
    }
    // A missing material gives -99 in every component, so the comparison fails with a readable
    // value and the test doesn't crash.
    static Engine::Vector4 V(Engine::Material* m, const char* name) { return m ? m->GetVector(name) : Engine::Vector4(-99, -99, -99, -99); }

    RecordingBackend* backend = nullptr;  // owned by the render system
};

}  // namespace RaceTest
