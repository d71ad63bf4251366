// Bakes Bullet's tree and edge table for every triangle mesh that a scene's mesh collider names.
// Usage: vantor_meshbake ASSETS_DIR OUT_DIR SCENE...
#include "engine/physics/Collider.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Walks the whole JSON tree, so a collider is found at any depth. The set drops duplicates: a mesh
// named by five colliders is baked once. A collider without a string "mesh" field, or with an
// empty one, is passed over.
void CollectMeshes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (const auto t = j.find("type"); t != j.end() && *t == "Engine.MeshCollider")
            if (const auto f = j.find("fields"); f != j.end() && f->is_object())
                if (const auto m = f->find("mesh"); m != f->end() && m->is_string() && !m->get<std::string>().empty())
                    out.insert(m->get<std::string>());
        // The members of a collider are searched as well, since a match does not end the descent.
        for (const auto& [key, v] : j.items()) CollectMeshes(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectMeshes(v, out);
    }
}

// Reads in binary, so the bytes arrive unchanged. False means that the file could not be opened;
// an empty file gives true and an empty string.
bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vantor_meshbake ASSETS_DIR OUT_DIR SCENE...\n";
        return 2;
    }
    const fs::path assets = argv[1], outDir = argv[2];
    std::set<std::string> meshes;
    for (int i = 3; i < argc; ++i) {
        std::string text;
        if (!ReadFile(argv[i], text)) {
            std::cerr << "meshbake: cannot read " << argv[i] << "\n";
            return 1;
        }
        // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
        const auto scene = nlohmann::json::parse(text, nullptr, false);
        if (scene.is_discarded()) {
            std::cerr << "meshbake: " << argv[i] << " is not JSON\n";
            return 1;
        }
        CollectMeshes(scene, meshes);
    }
    int baked = 0;
    for (const std::string& name : meshes) {
        std::string text, error;
        if (!ReadFile(assets / (name + ".json"), text)) continue;  // a generated mesh, or none: built at load
        const auto mesh = Engine::CollisionMesh::Parse(text, error);
        if (!mesh) {
            std::cerr << "meshbake: " << name << ": " << error << "\n";
            return 1;
        }
        const std::string bytes = Engine::CollisionMesh::Bake(*mesh);
        // No bytes from Bake means that nothing is written for this mesh, and it is not counted.
        if (bytes.empty()) continue;
        const fs::path out = outDir / (name + ".bvh.bytes");
        // A mesh name may hold slashes: "props/rock" goes to OUT_DIR/props/rock.bvh.bytes, so the
        // folder between must exist first.
        fs::create_directories(out.parent_path());
        const fs::path part = out.string() + ".part";
        {
            // The inner block closes the stream, and so flushes it, before the rename below.
            std::ofstream o(part, std::ios::binary | std::ios::trunc);
            o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!o) {
                std::cerr << "meshbake: cannot write " << part << "\n";
                return 1;
            }
        }
        // Output is written under the ".part" name and renamed last, so an interrupted write does
        // not leave a half-written file under the final name.
        fs::rename(part, out);
        ++baked;
    }
    std::cout << "meshbake: " << baked << " trees baked\n";
    return 0;
}
