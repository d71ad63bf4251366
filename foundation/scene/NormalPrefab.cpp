/*
 * Turns a template handle into live objects and converts the handle to and from its serialised
 * form. Each spawn resolves the template afresh, instantiates it and remembers the new object as
 * Ins().
 */
#include "foundation/scene/NormalPrefab.h"

#include <stdexcept>

#include "foundation/scene/NodeHelpers.h"

using Engine::GameObject;
using Engine::Transform;

GameObject* NormalPrefab::Prefab() const {
    if (GameObject* direct = _prefab.get()) return direct;
    if (ResourcePath.empty()) return nullptr;
    return Engine::Resources::Load<GameObject>(ResourcePath);
}

GameObject* NormalPrefab::InstantiateChecked(const GameObject* prefab) {
    if (!prefab) throw std::invalid_argument("The Object you want to instantiate is null.");
    return Engine::Instantiate(prefab);
}

// Only the reference is replaced: an object from an earlier Spawn stays in the scene and is no
// longer tracked here.
GameObject* NormalPrefab::Spawn() {
    SetIns(InstantiateChecked(Prefab()));
    return Ins();
}

GameObject* NormalPrefab::Spawn(Transform* parent) {
    // This call is virtual, so a PrefabWithSpawnPos first places the object under SpawnPos and
    // then moves it to `parent`.
    GameObject* ins = Spawn();
    if (ins) {
        ins->transform()->SetParent(parent, false);
        TransformExtensionMethods::ResetLocal(ins->transform());
    }
    return Ins();
}

GameObject* PrefabWithSpawnPos::Spawn() {
    SetIns(InstantiateChecked(Prefab()));
    GameObject* ins = Ins();
    ins->transform()->SetParent(SpawnPos.get(), false);
    TransformExtensionMethods::ResetLocal(ins->transform());
    return ins;
}

namespace Engine::detail {

// Keys that are absent leave their fields unchanged, and a bare path does not touch _prefab. On
// failure `out` may already hold the new ResourcePath.
bool ReadNormalPrefab(const Value& v, NormalPrefab& out, FieldContext& ctx) {
    if (v.kind == Value::Kind::String) {  // a bare path
        out.ResourcePath = v.s;
        return true;
    }
    if (v.kind != Value::Kind::Map) return false;
    if (const Value* p = v.Find("ResourcePath")) {
        if (p->kind != Value::Kind::String) return false;
        out.ResourcePath = p->s;
    }
    if (const Value* p = v.Find("_prefab")) return FieldTraits<Ref<GameObject>>::Read(*p, out._prefab, ctx);
    return true;
}

// Writes the map form with both keys, even for a handle read from a bare path; the
// PrefabWithSpawnPos writer appends its own key to this map.
Value WriteNormalPrefab(const NormalPrefab& p) {
    Value v;
    v.kind = Value::Kind::Map;
    v.members.emplace_back("ResourcePath", Value(p.ResourcePath));
    v.members.emplace_back("_prefab", FieldTraits<Ref<GameObject>>::Write(p._prefab));
    return v;
}

}  // namespace Engine::detail
