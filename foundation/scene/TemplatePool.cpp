/*
 * Hands out instances of templates and takes them back for reuse. One map owns a list per
 * template, and a second leads from each handed-out instance to its list, so Despawn needs only
 * the instance. Spawn moves an object into the spawned list and adds its second-map entry; Despawn
 * undoes both and queues it.
 */
#include "foundation/scene/TemplatePool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace QelUtility {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

void Pool::Awake() {
    _prefabToList.clear();
    _insToList.clear();
}

GameObject* Pool::Spawn(const GameObject* prefab) { return Spawn(prefab, Vector3::zero(), Quaternion::identity()); }

GameObject* Pool::Spawn(const GameObject* prefab, Vector3 position) {
    return Spawn(prefab, position, Quaternion::identity());
}

GameObject* Pool::Spawn(const GameObject* prefab, Vector3 position, Quaternion rotation) {
    if (Engine::IsMissing(prefab)) throw std::invalid_argument("prefab");
    // The list is held by pointer, so its address stays fixed while the map grows and _insToList
    // can point to it.
    auto& slot = _prefabToList[prefab->GetInstanceID()];
    if (!slot) {
        slot = std::make_unique<PoolObjList>();
        slot->_prefab = const_cast<GameObject*>(prefab);
    }
    PoolObjList& list = *slot;

    GameObject* ins = nullptr;
    while (!list._despawned.empty()) {
        Engine::Ref<GameObject> next = list._despawned.front();
        list._despawned.pop_front();
        if (!next) {
            Engine::Debug::LogError("生成物体:" + prefab->name() +
                                    "时出错，回收池中的一个实例为空，你是否手动的销毁了该物体");
            continue;
        }
        // Placement and parent are set before activation, so a reused instance becomes active
        // where it belongs.
        ins = next.get();
        ins->transform()->SetPositionAndRotation(position, rotation);
        break;
    }
    if (!ins) ins = Engine::Instantiate(prefab, position, rotation);
    list._spawned.emplace_back(ins);
    _insToList[ins->GetInstanceID()] = &list;
    if (_asParentWhenSpawn) ins->transform()->SetParent(transform(), true);
    ins->SetActive(true);
    return ins;
}

void Pool::Despawn(GameObject* ins) {
    if (!ins) throw std::invalid_argument("ins回收实例不能为空");
    auto it = _insToList.find(ins->GetInstanceID());
    if (it == _insToList.end()) {
        Engine::Debug::LogError(ins->name() + " 没有找到回收实例对应的列表,将会直接销毁该物体");
        Engine::Destroy(ins);
        return;
    }
    PoolObjList& list = *it->second;
    // Despawn an instance once per Spawn: with the entry gone, a second call takes the branch
    // above and destroys the object.
    _insToList.erase(it);
    auto pos = std::find_if(list._spawned.begin(), list._spawned.end(),
                            [ins](const Engine::Ref<GameObject>& r) { return r.get() == ins; });
    if (pos != list._spawned.end()) list._spawned.erase(pos);
    list._despawned.emplace_back(ins);
    ins->SetActive(false);
    if (_asParentAfterDespawn) ins->transform()->SetParent(transform(), true);
}

// Without `destroy` the objects stay in the scene, but the pool no longer knows them, so a later
// Despawn destroys them.
void Pool::Clean(bool destroy) {
    for (auto& [id, list] : _prefabToList) {
        if (destroy) {
            for (auto& r : list->_spawned)
                if (r) Engine::Destroy(r.get());
            for (auto& r : list->_despawned)
                if (r) Engine::Destroy(r.get());
        }
        list->_spawned.clear();
        list->_despawned.clear();
    }
    // This frees the lists that _insToList points into, so both maps must be cleared together.
    _prefabToList.clear();
    _insToList.clear();
}

const PoolObjList* Pool::ListOf(const GameObject* prefab) const {
    if (!prefab) return nullptr;
    auto it = _prefabToList.find(prefab->GetInstanceID());
    return it == _prefabToList.end() ? nullptr : it->second.get();
}

// Counts list entries: an instance destroyed without Despawn is still included until Clean.
size_t Pool::SpawnedCount(const GameObject* prefab) const {
    const PoolObjList* l = ListOf(prefab);
    return l ? l->_spawned.size() : 0;
}

size_t Pool::DespawnedCount(const GameObject* prefab) const {
    const PoolObjList* l = ListOf(prefab);
    return l ? l->_despawned.size() : 0;
}

}  // namespace QelUtility
