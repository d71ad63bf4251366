#pragma once
// An object pool keyed by template. Returned instances wait inactive and are reused first in,
// first out; one destroyed while waiting is skipped (with an error log) on the next spawn.
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace QelUtility {

class PoolObjList {
public:
    Engine::Ref<Engine::GameObject> _prefab;
    std::vector<Engine::Ref<Engine::GameObject>> _spawned;
    std::deque<Engine::Ref<Engine::GameObject>> _despawned;  // oldest first
};

class Pool : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Pool, Engine::MonoBehaviour, "QelUtility.Pool")
public:
    bool _asParentWhenSpawn = true;
    bool _asParentAfterDespawn = true;

    void Awake() override;

    // A waiting instance of the template moved to the placement, else a new one; active on return.
    // Throws std::invalid_argument for a null template.
    Engine::GameObject* Spawn(const Engine::GameObject* prefab);
    Engine::GameObject* Spawn(const Engine::GameObject* prefab, Engine::Vector3 position);
    Engine::GameObject* Spawn(const Engine::GameObject* prefab, Engine::Vector3 position, Engine::Quaternion rotation);
    // Deactivates the instance and queues it for reuse. Null throws std::invalid_argument; an
    // instance this pool did not hand out is destroyed with an error log.
    void Despawn(Engine::GameObject* ins);
    // Forgets every instance; with `destroy` they are destroyed too.
    void Clean(bool destroy);

    size_t SpawnedCount(const Engine::GameObject* prefab) const;
    size_t DespawnedCount(const Engine::GameObject* prefab) const;

    static void Reflect(Engine::TypeBuilder<Pool>& t) {
        t.Field("_asParentWhenSpawn", &Pool::_asParentWhenSpawn)
            .Field("_asParentAfterDespawn", &Pool::_asParentAfterDespawn);
    }

protected:
    // Keyed by instance id: a destroyed object's address may be reused, its id never is.
    std::map<int, std::unique_ptr<PoolObjList>> _prefabToList;
    std::unordered_map<int, PoolObjList*> _insToList;

private:
    const PoolObjList* ListOf(const Engine::GameObject* prefab) const;
};

// A pool that is also the one registered instance of its type (C++ cannot give a class and a
// class template the same name, hence the suffix).
template <class T>
class PoolT : public Pool {
public:
    static T* Ins() { return _instance.get(); }
    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        _instance = self;
        Pool::Awake();
    }
    void OnDestroy() override {
        if (_instance.get() == this) _instance.Reset();
    }

protected:
    static inline Engine::Ref<T> _instance;
};

}  // namespace QelUtility
