#pragma once
// Reading object templates, scenes and data assets from their JSON files (engine-internal).
#include "engine/core/GameObject.h"
#include "engine/core/FieldValue.h"

#include <string>
#include <vector>

namespace Engine::detail {

// Parses a JSON file into a value tree; {"ref": p} and {"template": p} become Ref and Template values.
// Objects and arrays nested deeper than 512 levels fail with an error naming the file (`origin`).
bool ReadJsonFile(const std::string& file, Value& out, std::string& error);
bool ParseJsonText(const std::string& text, Value& out, std::string& error, const std::string& origin = {});

// Builds a template-state object tree (no hooks run). `origin` names the file in error messages.
GameObject* BuildTemplate(const Value& desc, const std::string& origin);
// Builds the template-state roots of a scene file ({"objects": [...]}).
std::vector<GameObject*> BuildSceneObjects(const Value& desc, const std::string& origin);
// Creates a data asset of the file's type and sets its fields; null with an error on any mismatch.
Object* BuildAsset(const Value& desc, const std::string& origin, const TypeInfo& want);

}  // namespace Engine::detail
