/*
 * Resets the engine around each test and supplies the scene builders and the clock the physics
 * tests share. A test places boxes with the static builders, advances time with Steps or Seconds,
 * and reads results through the component pointers it was given. Time moves by running whole
 * engine frames. ContactLog is a component that records contact callbacks in the order they
 * arrive.
 */
#pragma once
// A fresh engine per test with helpers that build small scenes of boxes and bodies.
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
    }
    // The resource roots are put back because a test may have pointed them at DataDir, and the
    // next test would otherwise load from there.
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::Debug::SetConsoleEnabled(true);
    }

    // Swaps the last path component: a VANTOR_TEST_DATA of tests/engine/data, for example, gives
    // tests/engine/physics/data.
    static std::string DataDir() { return (std::filesystem::path(VANTOR_TEST_DATA).parent_path() / "physics" / "data").string(); }

    // A static box whose top face is at y = 0 unless placed elsewhere.
    static Engine::BoxCollider* Ground(Engine::Vector3 size = {100, 1, 100}, Engine::Vector3 pos = {0, -0.5f, 0},
                                       int layer = 0) {
        auto* g = Engine::GameObject::Create("Ground");
        g->SetLayer(layer);
        // The position is the box's centre: -0.5 plus half the height of 1 puts the top at 0. A
        // height of 3 at the same centre would put it at 1.
        g->transform()->SetPosition(pos);
        auto* box = g->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    static Engine::BoxCollider* StaticBox(const char* name, Engine::Vector3 pos, Engine::Vector3 size, int layer = 0,
                                          bool trigger = false) {
        auto* g = Engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        auto* box = g->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }

    // A dynamic unit box (or of the given size) with a body.
    static Engine::Rigidbody* BodyBox(const char* name, Engine::Vector3 pos, float mass = 1.0f,
                                      Engine::Vector3 size = Engine::Vector3::one(), int layer = 0) {
        auto* g = Engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        g->AddComponent<Engine::BoxCollider>()->SetSize(size);
        auto* rb = g->AddComponent<Engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    // Whole fixed steps of 0.02 s, run through the frame loop.
    static void Steps(int n) {
        // Adding 0.5 rounds to the nearest step, since 0.06 / 0.02 may come out just under 3 and
        // truncate to 2. A frame may hold no step or several, so the loop counts steps, not
        // frames, and can overshoot by the extra steps of its last frame.
        const int before = static_cast<int>(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5f);
        while (static_cast<int>(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5f) < before + n)
            Engine::Runtime::RunFrame();
    }
    // Rounds to whole steps, so 0.3 s runs 15.
    static void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
};

// Every contact callback, as "<hook> <other object>".
class ContactLog : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ContactLog, Engine::MonoBehaviour, "PhysicsTests.ContactLog")
public:
    std::vector<std::string> lines;
    std::vector<Engine::Collision> enters;
    void OnCollisionEnter(const Engine::Collision& c) override {
        lines.push_back("CollisionEnter " + c.collider->name());
        enters.push_back(c);
    }
    void OnCollisionStay(const Engine::Collision& c) override { Add("CollisionStay " + c.collider->name()); }
    void OnCollisionExit(const Engine::Collision& c) override { lines.push_back("CollisionExit " + c.collider->name()); }
    void OnTriggerEnter(Engine::Collider* o) override { lines.push_back("TriggerEnter " + o->name()); }
    void OnTriggerStay(Engine::Collider* o) override { Add("TriggerStay " + o->name()); }
    void OnTriggerExit(Engine::Collider* o) override { lines.push_back("TriggerExit " + o->name()); }

private:
    // Runs of the same stay line are kept once, so sequences read as enter, stay, exit.
    void Add(std::string s) {
        // The comparison is with the last line alone: stays that alternate between two colliders,
        // A, B, A, are all kept.
        if (lines.empty() || lines.back() != s) lines.push_back(std::move(s));
    }
};
