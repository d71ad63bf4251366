#pragma once
// A downloaded resource bundle: one file holding replacement resources by asset name and the
// scenes it can stand in for. The file is JSON:
//   {"VantorBundle": 1,
//    "assets": {"MainBoard": {"template": {...object template...}},
//               "UI":        {"asset": {"type": "Atlas", "fields": {...}}},
//               "Hints":     {"text": "..."}},
//    "scenes": ["Track01"]}
// Each entry is built on demand, as a resource of the same kind would be from the resource folders.
#include "engine/core/GameObject.h"
#include "engine/core/FieldValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Update {

// An object taken out of a bundle. Templates are engine objects in template state and are
// destroyed with the holder; other kinds are plain owned objects.
class BundleObject {
public:
    BundleObject() = default;
    explicit BundleObject(std::unique_ptr<Engine::Object> asset) : asset_(std::move(asset)) {}
    explicit BundleObject(Engine::GameObject* tmpl) : template_(tmpl) {}
    BundleObject(BundleObject&& o) noexcept;
    BundleObject& operator=(BundleObject&& o) noexcept;
    ~BundleObject();
    Engine::Object* get() const;

private:
    std::unique_ptr<Engine::Object> asset_;
    Engine::GameObject* template_ = nullptr;
};

class ResourceBundle {
public:
    // Null when the bytes are not a bundle (the reason goes to `error`).
    static std::optional<ResourceBundle> FromBytes(std::string_view bytes, std::string& error);

    // The asset named `name` if it is of `type`; an empty holder otherwise.
    BundleObject LoadAsset(std::string_view name, const Engine::TypeInfo& type, std::string_view origin) const;
    bool HasAsset(std::string_view name) const;
    const std::vector<std::string>& scenePaths() const { return scenes_; }

private:
    Engine::Value assets_;
    std::vector<std::string> scenes_;
};

}  // namespace Vantor::Update
