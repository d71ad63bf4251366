#pragma once
// The one facade through which the game loads resources by path: downloaded replacements first
// (ResManager), then the built-in resources.
#include "engine/net/WWW.h"
#include "services/resources/ResManager.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

namespace Vantor::Update {

class UResources {
public:
    static Engine::Object* Load(std::string_view path) { return Load(path, Engine::Object::StaticType()); }
    static Engine::Object* Load(std::string_view path, const Engine::TypeInfo& type) {
        return ResManager::Ins()->Load(path, type);
    }
    // Null when nothing is found; std::bad_cast when what is found is of another type.
    template <class T>
    static T* Load(std::string_view path) {
        Engine::Object* o = Load(path, T::StaticType());
        if (!o) return nullptr;
        T* t = dynamic_cast<T*>(o);
        if (!t) throw std::bad_cast();
        return t;
    }

    static void LoadAsync(std::string_view path, std::function<void(Engine::Object*)> onDone) {
        LoadAsync(path, Engine::Object::StaticType(), std::move(onDone));
    }
    static void LoadAsync(std::string_view path, const Engine::TypeInfo& type,
                          std::function<void(Engine::Object*)> onDone) {
        ResManager::Ins()->LoadAsync(path, type, std::move(onDone));
    }
    template <class T>
    static void LoadAsync(std::string_view path, std::function<void(Engine::Object*)> onDone) {
        LoadAsync(path, T::StaticType(), std::move(onDone));
    }

    static bool ReqScene(std::string_view name) { return ResManager::Ins()->ReqScene(name); }
    static void ReqSceneAsync(std::string_view name, std::function<void(bool)> onDone) {
        ResManager::Ins()->ReqSceneAsync(name, std::move(onDone));
    }
    static const DownloadedFileInfo* ReqFile(std::string_view fileName) { return ResManager::Ins()->ReqFile(fileName); }
    static std::unique_ptr<Engine::WWW> LoadStreamingAsset(std::string_view path) {
        return ResManager::Ins()->LoadStreamingAsset(path);
    }
    static void LoadStreamingAssetAsync(std::string_view path, std::function<void(Engine::WWW&)> onDone) {
        ResManager::Ins()->LoadStreamingAssetAsync(path, std::move(onDone));
    }
};

}  // namespace Vantor::Update
