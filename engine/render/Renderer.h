#pragma once
// Drawn parts of an object. Nothing is drawn headless: a renderer keeps what a drawing back end
// would read (its switch, a line's points), so game code that shows, hides or shapes it runs as is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Renderer : public Behaviour {
    VANTOR_COMPONENT(Renderer, Behaviour, "Engine.Renderer")
};

// A polyline through its points, in world space.
class LineRenderer : public Renderer {
    VANTOR_COMPONENT(LineRenderer, Renderer, "Engine.LineRenderer")
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing keeps the points there and adds points at the origin.
    void SetPositionCount(int count);
    // Outside 0 .. positionCount - 1: ignored, with an error, as a back end would refuse it.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    static void Reflect(TypeBuilder<LineRenderer>& t) { t.Field("positions", &LineRenderer::positions_); }

private:
    std::vector<Vector3> positions_ = std::vector<Vector3>(2);
};

}  // namespace Engine
