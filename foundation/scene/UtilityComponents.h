#pragma once
// One-purpose scene components.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/scene/Singleton.h"

namespace QelUtility {

struct LayerCullData {
    int Layer = 0;
    int Distance = 0;
};

// Per-layer cull distances for the camera on the same object (0 means the camera's far plane).
class CameraLayerCull : public Singleton<CameraLayerCull> {
    VANTOR_COMPONENT(CameraLayerCull, Singleton<CameraLayerCull>, "QelUtility.CameraLayerCull")
public:
    std::vector<LayerCullData> LayerCull;
    static inline float Bias = 1.0f;

    // Built when the scene starts; the renderer's camera reads them from here.
    std::array<float, 32> layerCullDistances{};

    void Start() override;
    // The 32 distances for these items. A layer outside 0..31 throws std::out_of_range.
    static std::array<float, 32> BuildDistances(const std::vector<LayerCullData>& items);

    static void Reflect(Engine::TypeBuilder<CameraLayerCull>& t) { t.Field("LayerCull", &CameraLayerCull::LayerCull); }
};

// Frame rate and screen sleep at creation.
class CommonPlayerSetting : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CommonPlayerSetting, Engine::MonoBehaviour, "QelUtility.CommonPlayerSetting")
public:
    int targetFrameRate = 60;
    bool neverSleep = true;
    void Awake() override;
    static void Reflect(Engine::TypeBuilder<CommonPlayerSetting>& t) {
        t.Field("targetFrameRate", &CommonPlayerSetting::targetFrameRate)
            .Field("neverSleep", &CommonPlayerSetting::neverSleep);
    }
};

class DestroyOnAwake : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DestroyOnAwake, Engine::MonoBehaviour, "QelUtility.DestroyOnAwake")
public:
    void Awake() override;
};

// Instantiates templates at creation: the direct ones in order, then those named by path.
class LoadPrefabOnAwake : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LoadPrefabOnAwake, Engine::MonoBehaviour, "QelUtility.LoadPrefabOnAwake")
public:
    bool _asParent = false;
    std::vector<Engine::Ref<Engine::GameObject>> Prefabs;
    std::vector<std::string> PrefabsInRes;
    void Awake() override;
    static void Reflect(Engine::TypeBuilder<LoadPrefabOnAwake>& t) {
        t.Field("_asParent", &LoadPrefabOnAwake::_asParent)
            .Field("Prefabs", &LoadPrefabOnAwake::Prefabs)
            .Field("PrefabsInRes", &LoadPrefabOnAwake::PrefabsInRes);
    }
};

// Static batching is the renderer's business; there is nothing to merge without one.
class StaticBatchThis : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(StaticBatchThis, Engine::MonoBehaviour, "QelUtility.StaticBatchThis")
};

// Scene-editor markers; nothing at run time.
class CubeGizmos : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CubeGizmos, Engine::MonoBehaviour, "QelUtility.CubeGizmos")
};
class SphereGizmos : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SphereGizmos, Engine::MonoBehaviour, "QelUtility.SphereGizmos")
};

}  // namespace QelUtility

namespace Engine {
template <>
struct FieldTraits<QelUtility::LayerCullData> : PlainFieldCopy<QelUtility::LayerCullData> {
    static bool Read(const Value& v, QelUtility::LayerCullData& out, FieldContext& ctx) {
        if (v.kind != Value::Kind::Map) return false;
        const Value* l = v.Find("Layer");
        const Value* d = v.Find("Distance");
        if ((l && !l->IsNumber()) || (d && !d->IsNumber())) return false;
        if (l) out.Layer = static_cast<int>(l->AsInt());
        if (d) out.Distance = static_cast<int>(d->AsInt());
        return true;
    }
    static Value Write(const QelUtility::LayerCullData& c) {
        Value v;
        v.kind = Value::Kind::Map;
        v.members.emplace_back("Layer", Value(c.Layer));
        v.members.emplace_back("Distance", Value(c.Distance));
        return v;
    }
};
}  // namespace Engine
