#include "services/resources/ResourceBundle.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace Vantor::Update {

using Engine::Value;

BundleObject::BundleObject(BundleObject&& o) noexcept : asset_(std::move(o.asset_)), template_(o.template_) {
    o.template_ = nullptr;
}
BundleObject& BundleObject::operator=(BundleObject&& o) noexcept {
    if (this != &o) {
        if (template_ && template_->IsAlive()) Engine::DestroyImmediate(template_);
        asset_ = std::move(o.asset_);
        template_ = o.template_;
        o.template_ = nullptr;
    }
    return *this;
}
BundleObject::~BundleObject() {
    if (template_ && template_->IsAlive()) Engine::DestroyImmediate(template_);
    template_ = nullptr;
}
Engine::Object* BundleObject::get() const {
    if (template_) return template_->IsAlive() ? template_ : nullptr;
    return asset_.get();
}

std::optional<ResourceBundle> ResourceBundle::FromBytes(std::string_view bytes, std::string& error) {
    Value root;
    if (!Engine::detail::ParseJsonText(std::string(bytes), root, error)) return std::nullopt;
    const Value* mark = root.Find("VantorBundle");
    if (root.kind != Value::Kind::Map || !mark || !mark->IsNumber() || mark->AsInt() != 1) {
        error = "not a resource bundle";
        return std::nullopt;
    }
    ResourceBundle b;
    if (const Value* a = root.Find("assets")) {
        if (a->kind != Value::Kind::Map) {
            error = "\"assets\" is not an object";
            return std::nullopt;
        }
        b.assets_ = *a;
    }
    if (const Value* s = root.Find("scenes"); s && s->kind == Value::Kind::Array)
        for (const Value& v : s->items)
            if (v.kind == Value::Kind::String) b.scenes_.push_back(v.s);
    return b;
}

bool ResourceBundle::HasAsset(std::string_view name) const { return assets_.Find(std::string(name)) != nullptr; }

BundleObject ResourceBundle::LoadAsset(std::string_view name, const Engine::TypeInfo& type,
                                       std::string_view origin) const {
    const Value* entry = assets_.Find(std::string(name));
    if (!entry || entry->kind != Value::Kind::Map) return {};
    const std::string where = std::string(origin) + ":" + std::string(name);
    const bool any = &type == &Engine::Object::StaticType();
    if (const Value* t = entry->Find("template")) {
        if (!any && !type.Is(Engine::GameObject::StaticType())) return {};
        Engine::GameObject* g = Engine::detail::BuildTemplate(*t, where);
        if (g) g->SetName(std::string(name));
        return BundleObject(g);
    }
    if (const Value* a = entry->Find("asset")) {
        if (!any && !type.Is(Engine::ScriptableObject::StaticType())) return {};
        Engine::Object* o =
            Engine::detail::BuildAsset(*a, where, any ? Engine::ScriptableObject::StaticType() : type);
        if (auto* so = dynamic_cast<Engine::ScriptableObject*>(o)) so->SetName(std::string(name));
        return BundleObject(std::unique_ptr<Engine::Object>(o));
    }
    if (const Value* x = entry->Find("text"); x && x->kind == Value::Kind::String) {
        if (!any && !type.Is(Engine::TextAsset::StaticType())) return {};
        return BundleObject(std::make_unique<Engine::TextAsset>(std::string(name), x->s));
    }
    return {};
}

}  // namespace Vantor::Update
