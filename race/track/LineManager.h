#pragma once
// The track scene's managers that load a race line or an object line by name and keep the one
// spawned. The resource path is the active scene's name up to its first "_", then "/raceline/"
// or "/objline/", then the line's name.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/track/RaceLine.h"

namespace Game {

template <class TLine, class TManager>
class LineManagerBase : public Engine::MonoBehaviour {
public:
    static TManager* Ins() { return ins_.get(); }

    TLine* Current() const { return current_.get(); }
    void SetCurrent(TLine* line) { current_ = line; }

    // Loads the template at `line` (a resource path here) and spawns it under this object; a missing
    // template logs an error and throws.
    virtual TLine* SpawnLine(const std::string& line) {
        Engine::GameObject* instance = SpawnTemplate(line);
        TLine* l = instance->GetComponent<TLine>();
        if (!l) throw std::runtime_error("line template " + line + " has no line component");
        current_ = l;
        return l;
    }

    void Awake() override { ins_ = static_cast<TManager*>(this); }
    void OnDestroy() override {
        if (ins_.get() == this) ins_.Reset();
    }

protected:
    Engine::GameObject* SpawnTemplate(const std::string& path);
    static inline Engine::Ref<TManager> ins_;

private:
    Engine::Ref<TLine> current_;
};

// The active scene's name up to its first "_" (the whole name without one), + folder + line.
std::string LinePath(const std::string& folder, const std::string& line);
// The same for a track scene by its name.
std::string LinePath(const std::string& scene, const std::string& folder, const std::string& line);
// Loads and spawns a line template as a child of `parent`; logs and throws when it is missing.
Engine::GameObject* SpawnLineTemplate(const std::string& path, Engine::Transform* parent);
// Whether a template exists at the path.
bool LineTemplateExists(const std::string& path);

template <class TLine, class TManager>
Engine::GameObject* LineManagerBase<TLine, TManager>::SpawnTemplate(const std::string& path) {
    return SpawnLineTemplate(path, this->transform());
}

class RaceLineManager : public LineManagerBase<RaceLine, RaceLineManager> {
    VANTOR_COMPONENT(RaceLineManager, Engine::MonoBehaviour, "Game.RaceLineManager")
public:
    RaceLine* SpawnLine(const std::string& line) override;
};

class ObjLineManager : public LineManagerBase<ObjLine, ObjLineManager> {
    VANTOR_COMPONENT(ObjLineManager, Engine::MonoBehaviour, "Game.ObjLineManager")
public:
    // Null without a message when the match has no object line.
    ObjLine* SpawnLine(const std::string& line) override;
};

}  // namespace Game
