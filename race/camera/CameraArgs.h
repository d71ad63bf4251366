#pragma once
// The follow camera's distance, height, pitch and drift share, and how a scene sets them.
#include "engine/core/BasicFields.h"

namespace Game {

struct CameraArgs {
    float distance = 0;  // metres behind the target
    float height = 0;    // metres above it
    float Angle = 0;     // pitch, degrees
    float DriftT = 0;    // 0..1: how strongly the camera follows the body's yaw, roll and drift offset

    // Each value moves toward its target by at most maxDelta.
    static CameraArgs MoveToward(const CameraArgs& from, const CameraArgs& to, float maxDelta);
    bool operator==(const CameraArgs&) const = default;
};

}  // namespace Game

namespace Engine {
template <>
struct FieldTraits<Game::CameraArgs> : PlainFieldCopy<Game::CameraArgs> {
    // {"distance": d, "height": h, "Angle": a, "DriftT": t}; absent members keep their value.
    static bool Read(const Value& v, Game::CameraArgs& out, FieldContext&) {
        if (v.kind != Value::Kind::Map) return false;
        const std::pair<const char*, float*> members[] = {
            {"distance", &out.distance}, {"height", &out.height}, {"Angle", &out.Angle}, {"DriftT", &out.DriftT}};
        for (const auto& [name, field] : members)
            if (const Value* m = v.Find(name)) {
                if (!m->IsNumber()) return false;
                *field = static_cast<float>(m->AsDouble());
            }
        return true;
    }
    static Value Write(const Game::CameraArgs& a) {
        Value v;
        v.kind = Value::Kind::Map;
        v.members = {{"distance", Value(double(a.distance))}, {"height", Value(double(a.height))},
                     {"Angle", Value(double(a.Angle))}, {"DriftT", Value(double(a.DriftT))}};
        return v;
    }
};
}  // namespace Engine
