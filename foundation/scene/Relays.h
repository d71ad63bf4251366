#pragma once
// Small relay components: contact callbacks handed to assignable actions, and an animation-loop
// watcher.
#include <functional>

#include "engine/core/MonoBehaviour.h"

class ColliderHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ColliderHelper, Engine::MonoBehaviour, "ColliderHelper")
public:
    std::function<void(Engine::Collider*)> TriggerEnter, TriggerStay, TriggerExit;
    std::function<void(const Engine::Collision&)> CollisionEnter, CollisionStay, CollisionExit;

    void OnTriggerEnter(Engine::Collider* other) override {
        if (TriggerEnter) TriggerEnter(other);
    }
    void OnTriggerStay(Engine::Collider* other) override {
        if (TriggerStay) TriggerStay(other);
    }
    void OnTriggerExit(Engine::Collider* other) override {
        if (TriggerExit) TriggerExit(other);
    }
    void OnCollisionEnter(const Engine::Collision& c) override {
        if (CollisionEnter) CollisionEnter(c);
    }
    void OnCollisionStay(const Engine::Collision& c) override {
        if (CollisionStay) CollisionStay(c);
    }
    void OnCollisionExit(const Engine::Collision& c) override {
        if (CollisionExit) CollisionExit(c);
    }
    // Removes all six actions.
    void Claer() {
        TriggerEnter = TriggerStay = TriggerExit = nullptr;
        CollisionEnter = CollisionStay = CollisionExit = nullptr;
    }
};

// Fires OnAnimatorStateEnd once per loop of the current animation state: when a loop passes 90 %,
// or when a frame jumps into the next loop without having been seen past 90 %. The animation
// system is not part of the platform layer yet, so the state's normalised time comes from
// `NormalizedTime` (the animator's layer-0 state once it exists); without it nothing happens.
class AnimatorCheckEnd : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AnimatorCheckEnd, Engine::MonoBehaviour, "AnimatorCheckEnd")
public:
    std::function<float()> NormalizedTime;
    std::function<void()> OnAnimatorStateEnd = [] {};
    float _lastNormalizedTime = 0;
    bool thisAnimAlreadyEnd = false;

    void Update() override {
        if (NormalizedTime) Check(NormalizedTime());
    }
    // One frame's test at normalised time t (loops in the whole part); true when it fired.
    bool Check(float t);
};
