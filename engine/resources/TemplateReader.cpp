/*
 * Turns JSON text into a Value tree, and the tree into templates, scene objects or data assets.
 * For templates and scenes a Builder works in two passes: Node creates the objects and components
 * and queues their field values, then ApplyFields reads those values, so a ref can name an object
 * that comes later in the file. The queue points into the Value tree, which must stay alive and
 * unchanged until the second pass is over. Nested templates are fetched through Resources, which
 * may call back into BuildTemplate with a Builder of its own.
 */
#include "engine/resources/TemplateReader.h"

#include "engine/core/LayerMask.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/detail/World.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Engine::detail {
namespace {

// As deep as the game's JSON library reads; the value tree and the template builder recurse once
// per level, so a deeper file must fail before it can exhaust the stack.
constexpr int kMaxDepth = 512;

// Not derived from std::exception, so ParseJsonText can catch it apart from the JSON library's
// errors.
struct TooDeep {};

Value FromJson(const nlohmann::json& j, int depth = 0) {
    using nlohmann::json;
    // Only arrays and objects count: in [[1]] the outer array is level 1, the inner one level 2
    // and the number adds none. Level 512 still passes and 513 throws. As depth is a by-value
    // parameter, siblings don't add up.
    if ((j.is_array() || j.is_object()) && ++depth > kMaxDepth) throw TooDeep{};
    switch (j.type()) {
        case json::value_t::null:
            return Value();
        case json::value_t::boolean:
            return Value(j.get<bool>());
        case json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case json::value_t::number_unsigned:
            return Value(static_cast<int64_t>(j.get<uint64_t>()));
        case json::value_t::number_float:
            return Value(j.get<double>());
        case json::value_t::string:
            return Value(j.get<std::string>());
        case json::value_t::array: {
            std::vector<Value> items;
            for (const auto& e : j) items.push_back(FromJson(e, depth));
            return Value::Array(std::move(items));
        }
        case json::value_t::object: {
            // Only an object whose single key is "ref" with a string value is a reference; with a
            // second key it stays a plain map. The same goes for "template" below, so a nested
            // template with overrides arrives in Node as a map.
            if (j.size() == 1 && j.contains("ref") && j["ref"].is_string())
                return Value::MakeRef(j["ref"].get<std::string>());
            if (j.size() == 1 && j.contains("template") && j["template"].is_string())
                return Value::MakeTemplate(j["template"].get<std::string>());
            Value v;
            v.kind = Value::Kind::Map;
            // The library's default object type keeps its keys sorted, so members, and later the
            // fields, come in key order and not in file order.
            for (auto it = j.begin(); it != j.end(); ++it)
                v.members.emplace_back(it.key(), FromJson(it.value(), depth));
            return v;
        }
        default:
            return Value();
    }
}

// Returns a pointer into desc, or null when the key is absent or not a string; callers treat both
// alike.
const std::string* TextOf(const Value& desc, const char* key) {
    const Value* v = desc.Find(key);
    return v && v->kind == Value::Kind::String ? &v->s : nullptr;
}

// Owns neither side: the component belongs to its object and the fields to the Value tree being
// built from.
struct PendingFields {
    Component* component;
    const Value* fields;
};

// Resolves "ref" paths inside one template (relative to its root) or one scene (from a root's name).
class Builder final : public FieldContext {
public:
    explicit Builder(std::string origin) : origin_(std::move(origin)) {}

    GameObject* FindObject(std::string_view path) override {
        if (!scene_) {
            // Inside a template, an empty path or "." is the root itself; other paths start below
            // it, without its name.
            if (path.empty() || path == ".") return roots_.empty() ? nullptr : roots_[0];
            Transform* t = roots_.empty() ? nullptr : roots_[0]->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        // In a scene the first part names a root: "Player/Body/Hand" looks for the root "Player",
        // then for "Body/Hand" below it.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Roots may share a name. If the rest of the path isn't found under one, the next of that
        // name is tried; a bare name gives the first.
        for (GameObject* r : roots_) {
            if (r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* LoadTemplate(std::string_view path) override { return Resources::Load<GameObject>(path); }

    // Creates the object for one description, attaches it and recurses into its children through
    // Apply. A null result means its nested template could not be loaded.
    GameObject* Node(const Value& desc, Transform* parent) {
        GameObject* g = nullptr;
        std::vector<Component*> inherited;  // the nested template's own components, to override
        // A bare {"template": ...} has its own Value kind; one with further keys is a map with a
        // "template" text.
        const std::string* nested = desc.kind == Value::Kind::Template ? &desc.s : TextOf(desc, "template");
        if (nested) {
            const GameObject* source = Resources::Load<GameObject>(*nested);
            if (!source) {
                Debug::LogError("Template '" + *nested + "' used in " + origin_ + " is missing");
                return nullptr;
            }
            // The loaded template is the shared cached one, so a copy is made and changed instead.
            // Its fields are copied now, before ApplyFields runs, so that values from this file
            // land on top.
            CloneMap map;
            std::vector<std::pair<Component*, const Component*>> comps;
            g = Lifecycle::CloneTree(*source, map, comps);
            Lifecycle::CopyFields(comps, map);
            // Collects only the components on the copy's root. The transform is left out because
            // AddComponent handles it by itself.
            for (const auto& c : g->components())
                if (c.get() != g->transform()) inherited.push_back(c.get());
        } else {
            g = Lifecycle::NewObject("GameObject", 0);
        }
        if (parent)
            Lifecycle::AttachChild(*parent, *g->transform());
        else
            roots_.push_back(g);
        // A bare template reference carries nothing to override.
        if (desc.kind != Value::Kind::Map) return g;
        Apply(desc, *g, inherited);
        return g;
    }

    // Call once, after the last Node. A field that is unknown or won't read is logged and the rest
    // are still applied.
    void ApplyFields() {
        for (const PendingFields& p : pending_) {
            const TypeInfo& type = p.component->GetType();
            for (const auto& [name, value] : p.fields->members) {
                const FieldInfo* f = type.FindField(name);
                if (!f) {
                    Debug::LogWarning("Unknown field '" + name + "' of " + type.name + " in " + origin_);
                    continue;
                }
                if (!f->read(*p.component, value, *this))
                    Debug::LogError("Bad value for field '" + name + "' of " + type.name + " on '" +
                                    p.component->gameObject()->name() + "' in " + origin_);
            }
        }
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    void SetSceneMode() { scene_ = true; }

private:
    // Keys that are absent leave the object as it is, so a copied template keeps its own name,
    // tag, layer and transform values unless this file gives new ones.
    void Apply(const Value& desc, GameObject& g, std::vector<Component*>& inherited) {
        if (const std::string* n = TextOf(desc, "name")) g.SetName(*n);
        if (const std::string* t = TextOf(desc, "tag")) g.SetTag(*t);
        // Takes a layer name or a number. An unknown name is logged and the layer stays unchanged.
        if (const Value* l = desc.Find("layer")) {
            if (l->kind == Value::Kind::String) {
                const int layer = LayerMask::NameToLayer(l->s);
                if (layer < 0)
                    Debug::LogError("Unknown layer '" + l->s + "' in " + origin_);
                else
                    g.SetLayer(layer);
            } else if (l->IsNumber()) {
                g.SetLayer(static_cast<int>(l->AsInt()));
            }
        }
        if (const Value* a = desc.Find("active"); a && a->kind == Value::Kind::Bool) g.SetActive(a->b);
        Transform* t = g.transform();
        Vector3 v;
        float q[3];
        // ReadFloats fills three floats starting at v.x, which relies on x, y and z lying next to
        // each other. Nothing is set unless it succeeds.
        if (const Value* p = desc.Find("position"); p && detail::ReadFloats(*p, &v.x, 3))
            t->SetLocalPosition(v);
        // Three Euler angles, not the four parts of a quaternion.
        if (const Value* r = desc.Find("rotation"); r && detail::ReadFloats(*r, q, 3))
            t->SetLocalRotation(Quaternion::Euler(q[0], q[1], q[2]));
        if (const Value* s = desc.Find("scale"); s && detail::ReadFloats(*s, &v.x, 3)) t->SetLocalScale(v);

        if (const Value* comps = desc.Find("components"); comps && comps->kind == Value::Kind::Array) {
            for (const Value& c : comps->items) AddComponent(c, g, inherited);
        }
        if (const Value* kids = desc.Find("children"); kids && kids->kind == Value::Kind::Array) {
            // A child whose template is missing has been logged and is skipped; its siblings are
            // still built. Children listed on a nested template join those it already has. Each
            // generation takes two JSON levels, the list and the object, so 512 levels allow at
            // most 256 objects in one line of descent.
            for (const Value& k : kids->items) Node(k, g.transform());
        }
    }

    void AddComponent(const Value& c, GameObject& g, std::vector<Component*>& inherited) {
        const std::string* typeName = TextOf(c, "type");
        if (!typeName) {
            Debug::LogError("A component without a type on '" + g.name() + "' in " + origin_);
            return;
        }
        const TypeInfo* type = TypeRegistry::Find(*typeName);
        // A type without a create function can't be instantiated, so it is refused like an unknown
        // one.
        if (!type || !type->create || !type->Is(Component::StaticType())) {
            Debug::LogError("Unknown component type '" + *typeName + "' on '" + g.name() + "' in " + origin_);
            return;
        }
        // On a nested template, an entry for a type it already has overrides the first such component
        // not yet overridden; other entries add components.
        Component* target = nullptr;
        // The type must be the very same, not a derived one. If two of a type are inherited, the
        // first two entries for it take them in order and a third adds a new component; erasing
        // the match is what moves on to the next.
        for (auto it = inherited.begin(); it != inherited.end(); ++it)
            if (&(*it)->GetType() == type) {
                target = *it;
                inherited.erase(it);
                break;
            }
        // An entry for Transform works on the one the object already has instead of adding
        // another.
        if (!target) target = type == &Transform::StaticType() ? g.transform() : g.AddComponent(*type);
        if (!target) return;
        // Only Behaviours can be switched; on other components the key is ignored.
        if (const Value* e = c.Find("enabled"); e && e->kind == Value::Kind::Bool)
            if (auto* b = dynamic_cast<Behaviour*>(target)) b->SetEnabled(e->b);
        // Queued, not read, because the objects these fields refer to may not exist yet.
        if (const Value* f = c.Find("fields"); f && f->kind == Value::Kind::Map)
            pending_.push_back({target, f});
    }

    std::string origin_;
    // FindObject reads paths by this flag, so it has to be set before ApplyFields.
    bool scene_ = false;
    // Objects made without a parent, in file order; a template has one.
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

}  // namespace

bool ParseJsonText(const std::string& text, Value& out, std::string& error, const std::string& origin) {
    try {
        // The last two arguments make parse errors throw and let files contain comments. out is
        // assigned only once the whole tree has been converted, so a failure leaves it unchanged.
        out = FromJson(nlohmann::json::parse(text, nullptr, true, true));
        return true;
    } catch (const TooDeep&) {
        error = (origin.empty() ? std::string("JSON text") : origin) + " nests objects and arrays deeper than " +
                std::to_string(kMaxDepth) + " levels";
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

bool ReadJsonFile(const std::string& file, Value& out, std::string& error) {
    std::string why;
    const std::optional<std::string> text = ReadWholeFile(file, &why, {FileCap::kAsset});
    if (!text) {
        // Callers print error whenever this returns false, so it is filled even if the reader gave
        // no reason.
        error = why.empty() ? "can't open " + file : why;
        return false;
    }
    return ParseJsonText(*text, out, error, file);
}

GameObject* BuildTemplate(const Value& desc, const std::string& origin) {
    // A file that is only {"template": "X"} is valid and gives a copy of X.
    if (desc.kind != Value::Kind::Map && desc.kind != Value::Kind::Template) {
        Debug::LogError("A template must be a JSON object: " + origin);
        return nullptr;
    }
    Builder b(origin);
    GameObject* root = b.Node(desc, nullptr);
    // Null only if the root's own nested template failed; a failed child merely leaves a gap.
    if (!root) return nullptr;
    b.ApplyFields();
    return root;
}

std::vector<GameObject*> BuildSceneObjects(const Value& desc, const std::string& origin) {
    Builder b(origin);
    b.SetSceneMode();
    const Value* objects = desc.Find("objects");
    if (!objects || objects->kind != Value::Kind::Array) {
        Debug::LogError("A scene needs an \"objects\" list: " + origin);
        return {};
    }
    // An entry that fails is left out of the result and the others are still built. Fields wait
    // until all roots exist, so the first object can refer to the last.
    for (const Value& o : objects->items) b.Node(o, nullptr);
    b.ApplyFields();
    return b.roots();
}

// The caller owns the returned object. A field that is unknown or has a bad value is logged, and
// the asset is still returned with the others set.
Object* BuildAsset(const Value& desc, const std::string& origin, const TypeInfo& want) {
    const std::string* typeName = TextOf(desc, "type");
    const TypeInfo* type = typeName ? TypeRegistry::Find(*typeName) : nullptr;
    if (!type || !type->create || !type->Is(ScriptableObject::StaticType())) {
        Debug::LogError("Data asset " + origin + " names no known asset type");
        return nullptr;
    }
    // The file names its own type, which may be derived from the wanted one but not the other way
    // round.
    if (!type->Is(want)) {
        Debug::LogError("Resource " + origin + " is a " + type->name + ", not a " + want.name);
        return nullptr;
    }
    std::unique_ptr<Object> asset = type->create();
    // A data asset has no object tree around it, so refs to objects find nothing here, while
    // templates can still be loaded. That also lets fields be read at once, without a queue.
    struct NoObjects final : FieldContext {
        GameObject* FindObject(std::string_view) override { return nullptr; }
        GameObject* LoadTemplate(std::string_view path) override { return Resources::Load<GameObject>(path); }
    } ctx;
    if (const Value* f = desc.Find("fields"); f && f->kind == Value::Kind::Map) {
        for (const auto& [name, value] : f->members) {
            const FieldInfo* fi = type->FindField(name);
            if (!fi)
                Debug::LogWarning("Unknown field '" + name + "' of " + type->name + " in " + origin);
            else if (!fi->read(*asset, value, ctx))
                Debug::LogError("Bad value for field '" + name + "' of " + type->name + " in " + origin);
        }
    }
    return asset.release();
}

}  // namespace Engine::detail
