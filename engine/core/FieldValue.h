#pragma once
// A loosely typed value tree: what a template or scene file says about a field, and the
// arguments of a method called by name. Kept free of any JSON library so that headers stay light.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Object;

struct Value {
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, Array, Map, Ref, Template, ObjectPtr };

    Kind kind = Kind::Null;
    bool b = false;
    int64_t i = 0;
    double f = 0.0;
    std::string s;                                       // text; the path of Ref and Template
    std::vector<Value> items;                            // Array
    std::vector<std::pair<std::string, Value>> members;  // Map, in file order
    Object* object = nullptr;                            // ObjectPtr

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : kind(Kind::Bool), b(v) {}
    Value(int v) : kind(Kind::Int), i(v) {}
    Value(int64_t v) : kind(Kind::Int), i(v) {}
    Value(float v) : kind(Kind::Float), f(v) {}
    Value(double v) : kind(Kind::Float), f(v) {}
    Value(const char* v) : kind(Kind::String), s(v) {}
    Value(std::string v) : kind(Kind::String), s(std::move(v)) {}
    Value(Object* o) : kind(Kind::ObjectPtr), object(o) {}

    static Value Array(std::vector<Value> v) {
        Value r;
        r.kind = Kind::Array;
        r.items = std::move(v);
        return r;
    }
    static Value MakeRef(std::string path) {
        Value r;
        r.kind = Kind::Ref;
        r.s = std::move(path);
        return r;
    }
    static Value MakeTemplate(std::string path) {
        Value r;
        r.kind = Kind::Template;
        r.s = std::move(path);
        return r;
    }

    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Bool; }
    double AsDouble() const {
        return kind == Kind::Float ? f : kind == Kind::Bool ? (b ? 1.0 : 0.0) : double(i);
    }
    int64_t AsInt() const { return kind == Kind::Float ? int64_t(f) : kind == Kind::Bool ? (b ? 1 : 0) : i; }
    const Value* Find(const std::string& key) const {
        for (const auto& m : members)
            if (m.first == key) return &m.second;
        return nullptr;
    }
};

}  // namespace Engine
