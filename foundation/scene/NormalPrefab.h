#pragma once
// Serialisable handles of object templates and assets named by resource path. A direct reference
// wins over the path; every other access loads through the resource facade, which caches.
//
// In templates and scenes: {"ResourcePath": "Effects/Boom", "_prefab": {"template": "..."}}
// (PrefabWithSpawnPos adds "SpawnPos": {"ref": "..."}; NormalAsset takes "ResourcePath").
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

class NormalPrefab {
public:
    std::string ResourcePath;
    Engine::Ref<Engine::GameObject> _prefab;

    NormalPrefab() = default;
    explicit NormalPrefab(std::string resourcePath) : ResourcePath(std::move(resourcePath)) {}
    virtual ~NormalPrefab() = default;
    NormalPrefab(const NormalPrefab&) = default;
    NormalPrefab& operator=(const NormalPrefab&) = default;

    // The direct template, else the one loaded from ResourcePath; null when neither gives one.
    Engine::GameObject* Prefab() const;
    // The object made by the last Spawn (null once it is destroyed).
    Engine::GameObject* Ins() const { return _ins.get(); }
    void SetIns(Engine::GameObject* ins) { _ins = ins; }

    // Instantiates Prefab at the template's own placement, no parent. Throws std::invalid_argument
    // when there is no template.
    virtual Engine::GameObject* Spawn();
    // Spawn(), then a child of `parent` with its local placement reset.
    virtual Engine::GameObject* Spawn(Engine::Transform* parent);

protected:
    static Engine::GameObject* InstantiateChecked(const Engine::GameObject* prefab);

private:
    Engine::Ref<Engine::GameObject> _ins;
};

class PrefabWithSpawnPos : public NormalPrefab {
public:
    Engine::Ref<Engine::Transform> SpawnPos;

    using NormalPrefab::Spawn;
    // Instantiates Prefab as a child of SpawnPos with its local placement reset.
    Engine::GameObject* Spawn() override;
};

template <class T>
class NormalAsset {
public:
    std::string ResourcePath;
    Engine::Ref<T> _asset;

    T* Assets() const {
        if (T* direct = _asset.get()) return direct;
        if (ResourcePath.empty()) return nullptr;
        return Engine::Resources::Load<T>(ResourcePath);
    }
};

namespace Engine {

namespace detail {
bool ReadNormalPrefab(const Value& v, NormalPrefab& out, FieldContext& ctx);
Value WriteNormalPrefab(const NormalPrefab& p);
}  // namespace detail

template <>
struct FieldTraits<NormalPrefab> {
    static bool Read(const Value& v, NormalPrefab& out, FieldContext& ctx) {
        return detail::ReadNormalPrefab(v, out, ctx);
    }
    static void Copy(NormalPrefab& dst, const NormalPrefab& src, const CloneMap& map) {
        dst.ResourcePath = src.ResourcePath;
        dst._prefab = map.Map(src._prefab.get());
    }
    static Value Write(const NormalPrefab& p) { return detail::WriteNormalPrefab(p); }
};

template <>
struct FieldTraits<PrefabWithSpawnPos> {
    static bool Read(const Value& v, PrefabWithSpawnPos& out, FieldContext& ctx) {
        if (!detail::ReadNormalPrefab(v, out, ctx)) return false;
        if (const Value* s = v.Find("SpawnPos")) return FieldTraits<Ref<Transform>>::Read(*s, out.SpawnPos, ctx);
        return true;
    }
    static void Copy(PrefabWithSpawnPos& dst, const PrefabWithSpawnPos& src, const CloneMap& map) {
        FieldTraits<NormalPrefab>::Copy(dst, src, map);
        dst.SpawnPos = map.Map(src.SpawnPos.get());
    }
    static Value Write(const PrefabWithSpawnPos& p) {
        Value v = detail::WriteNormalPrefab(p);
        v.members.emplace_back("SpawnPos", FieldTraits<Ref<Transform>>::Write(p.SpawnPos));
        return v;
    }
};

template <class T>
struct FieldTraits<NormalAsset<T>> {
    static bool Read(const Value& v, NormalAsset<T>& out, FieldContext&) {
        if (v.kind != Value::Kind::Map) return false;
        if (const Value* p = v.Find("ResourcePath")) {
            if (p->kind != Value::Kind::String) return false;
            out.ResourcePath = p->s;
        }
        return true;
    }
    static void Copy(NormalAsset<T>& dst, const NormalAsset<T>& src, const CloneMap&) { dst = src; }
    static Value Write(const NormalAsset<T>& a) {
        Value v;
        v.kind = Value::Kind::Map;
        v.members.emplace_back("ResourcePath", Value(a.ResourcePath));
        return v;
    }
};

}  // namespace Engine
