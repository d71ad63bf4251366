#pragma once
// Timed states laid on one bike: invincibility (shield prop, start-with-shield, every revive),
// the blink after a reset, and a stun and a float that the bike carries ready for use. A running
// buff started again keeps its first start: only its duration changes, so restarts never extend
// it past the new duration counted from that first start. `BikeBuff` owns one of each and drives
// them while the bike is alive.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "race/bike/BikeBase.h"

namespace Game {

class BuffBase {
public:
    virtual ~BuffBase() = default;

    BikeBase* bike = nullptr;  // the component that owns the buff, so never outlived
    bool isAffect = false;
    float time = 0;  // negative: never ends by itself
    float timer = 0;

    virtual void Update();
    virtual void OnBuffStop() {}
    virtual bool Start(float buffTime);
    virtual void OnRemoveDebuff() {}
    virtual void FixedUpdate();
    virtual void FixedUpdateWhenAffect() {}
    virtual void UpdateWhenAffect() {}
    // Ends the buff and runs its stop behaviour, also when it was not in effect.
    void Stop();
};

class BuffBaseWithEffect : public BuffBase {
public:
    Engine::Ref<Engine::GameObject> effectObject;
    Engine::Vector3 effectPos;

    void OnBuffStop() override;
    // Starts afresh with the effect template of that resource name (none when empty) placed on
    // the bike at effectPos.
    bool Start(float buffTime, const std::string& effect);
    using BuffBase::Start;

protected:
    void DestroyEffect();
};

class BuffInvincible : public BuffBaseWithEffect {
public:
    bool Start(float buffTime) override;
};

class BuffVertigo : public BuffBaseWithEffect {
public:
    bool Start(float buffTime) override;
    void UpdateWhenAffect() override;
};

class BuffFloat : public BuffBaseWithEffect {
public:
    Engine::Vector3 _height{0, 4, 0};
    float _radian = 0;
    float _perRadian = 4;
    float _radius = 0.8f;
    Engine::Vector3 _oldPos;
    bool _achieve = false;

    bool Start(float buffTime) override;
    void OnBuffStop() override;
    void FixedUpdateWhenAffect() override;
};

class BuffBlink : public BuffBaseWithEffect {
public:
    std::vector<Engine::Ref<Engine::Behaviour>> _renderers;
    float _timer = 0;
    float _interval = 0.1f;
    bool _enable = false;

    bool Start(float buffTime) override;
    // Collects the renderers again (the rider model may have been made anew).
    bool ReStart(float buffTime);
    void OnBuffStop() override;
    void UpdateWhenAffect() override;
};

// One contribution to a stackable buff.
class BuffOverlayInfo {
public:
    Engine::Ref<Engine::GameObject> effect;
    float time = 0;
    float timer = 0;
    float value = 0;
    bool Infinite = false;
    std::any UserData;

    void Clean();
};

// A buff made of overlapping contributions whose values add up.
class BuffBaseOverlayWithEffect : public BuffBase {
public:
    float value = 0;
    std::vector<std::shared_ptr<BuffOverlayInfo>> overlayInfos;

    virtual void OnUpdateValues() {}
    virtual void UpdateValues();

    std::shared_ptr<BuffOverlayInfo> Start(float time, float value, const std::string& effect, std::any userData);
    std::shared_ptr<BuffOverlayInfo> StartManual(float value, const std::string& effect, std::any userData);
    using BuffBase::Start;
    float GetRemainTime() const;
    void StopManual(const std::shared_ptr<BuffOverlayInfo>& info);

    void OnBuffStop() override;
    void OnRemoveDebuff() override;
    void UpdateWhenAffect() override;
};

class BikeBuff : public BikeBase {
    VANTOR_COMPONENT(BikeBuff, BikeBase, "Game.BikeBuff")
public:
    std::unique_ptr<BuffInvincible> buffInvincible;
    std::unique_ptr<BuffVertigo> buffVertigo;
    std::unique_ptr<BuffFloat> buffFloat;
    std::unique_ptr<BuffBlink> buffBlink;
    std::vector<BuffBase*> Buffs;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void StopAll();
    // A reset stops every buff and starts 5 s of blinking once the bike stands again.
    void OnRacerReset(RacerResetStep step) override;

    // The invincibility or the blink is in effect.
    bool IsProtected() const;
    bool IsInvincible() const { return buffInvincible && buffInvincible->isAffect; }

private:
    bool BikeAlive() const;
};

// A marker for buff effect templates.
class BuffEffect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BuffEffect, Engine::MonoBehaviour, "Game.BuffEffect")
};

}  // namespace Game
