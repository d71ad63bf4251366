#pragma once
// Resources by resource path ("UI/Board/MainBoard/MainBoard"), searched in each root in order:
// first the files made at build time, then the source assets. One file kind per resource kind:
//   <path>.template.json  object template (Load<GameObject>, then Instantiate)
//   <path>.asset.json     data asset: {"type": "Game.Layers", "fields": {...}} (Load<T>, T a
//   ScriptableObject) <path>.txt .json .bytes .csv .xml .sql .db ...  text and byte assets (Load<TextAsset>)
// Loaded resources are cached until UnloadAll. A missing resource is null; one of another kind
// than asked for is null with an error.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Type.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextAsset final : public Object {
    VANTOR_ASSET(TextAsset, Object, "Engine.TextAsset")
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string data) : name_(std::move(name)), data_(std::move(data)) {}
    const std::string& name() const { return name_; }
    // The file's contents as they are (UTF-8 text, or any bytes).
    const std::string& text() const { return data_; }
    const std::string& bytes() const { return data_; }

private:
    std::string name_;
    std::string data_;
};

// Base of data assets; fields are declared in the class's Reflect like a component's.
class ScriptableObject : public Object {
    VANTOR_ASSET(ScriptableObject, Object, "Engine.ScriptableObject")
public:
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
};

class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, T::StaticType()));
    }
    // `type` Object accepts any kind (a template first, then a data asset, then a text asset).
    static Object* Load(std::string_view path, const TypeInfo& type);

    // The full file path of a resource file (`path` + `suffix`), or empty.
    static std::string FindFile(std::string_view path, std::string_view suffix);
    static const std::vector<std::string>& Roots();
    static void SetRoots(std::vector<std::string> roots);
    // The default roots: VANTOR_GENERATED_ASSETS_DIR then VANTOR_ASSETS_DIR, each replaced by the
    // environment variable of the same name when set.
    static std::vector<std::string> DefaultRoots();

    // Drops every cached resource; templates are destroyed (instances made from them live on).
    static void UnloadAll();
};

}  // namespace Engine
