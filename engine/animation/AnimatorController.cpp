/*
 * Turns a JSON description into a read-only AnimatorController and shares the ones loaded by path.
 * Load asks the cache first, then finds and reads the file and gives the value to Parse; ParseText
 * feeds Parse from a string and leaves the cache alone. Parse checks while it builds and stops at
 * the first problem, so a caller gets a complete controller or null. Its order matters: names
 * become indices through FindParameter and FindState, so parameters and then the states themselves
 * are in place before transitions, conditions and poses refer to them.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/BasicFields.h"
#include "engine/core/Log.h"
#include "engine/core/detail/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {
namespace {

// Being a local static, the map is built on first use, whatever the order of static
// initialisation. `std::less<>` lets Load search with a string_view without making a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> c;
    return c;
}

// Initialising this constant registers the hook. A reset drops only the cache's own references; a
// controller that someone else still holds lives on through that shared_ptr.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook([] { Cache().clear(); });
    return true;
}();

// Null both for an absent key and for a value that is not a string, so callers can't tell the two
// apart. The pointer reaches into `v` and lives no longer than it does.
const std::string* Text(const Value& v, const char* key) {
    const Value* f = v.Find(key);
    return f && f->kind == Value::Kind::String ? &f->s : nullptr;
}

// An absent key counts as success and leaves `out` at its default; false means the key is there
// but holds no finite number. Callers that require the key must test Find themselves.
bool Number(const Value& v, const char* key, float& out) {
    const Value* f = v.Find(key);
    if (!f) return true;
    if (!f->IsNumber() || !std::isfinite(f->AsDouble())) return false;
    out = static_cast<float>(f->AsDouble());
    return true;
}

// Same contract as Number. Only a real JSON boolean passes: 1 or "true" gives false.
bool Flag(const Value& v, const char* key, bool& out) {
    const Value* f = v.Find(key);
    if (!f) return true;
    if (f->kind != Value::Kind::Bool) return false;
    out = f->b;
    return true;
}

// `ok` is only ever lowered, never raised, so the caller starts it at true and can collect several
// calls in one flag. An absent list gives null and leaves `ok` as it was.
const Value* List(const Value& v, const char* key, bool& ok) {
    const Value* f = v.Find(key);
    if (f && f->kind != Value::Kind::Array) ok = false;
    return f && f->kind == Value::Kind::Array ? f : nullptr;
}

}  // namespace

int AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

// Parse also calls this while the list is still growing, which is how it notices a name listed
// twice.
int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Value& desc, std::string& error,
                                                                   std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    auto fail = [&](std::string why) -> std::shared_ptr<const AnimatorController> {
        error = std::move(why);
        return nullptr;
    };
    if (desc.kind != Value::Kind::Map) return fail("the description is not an object");
    // One flag covers both top-level lists. It is tested only after "states" has been fetched;
    // until then a "parameters" of the wrong kind is just skipped.
    bool ok = true;
    if (const Value* params = List(desc, "parameters", ok)) {
        for (const Value& p : params->items) {
            AnimatorControllerParameter param;
            const std::string* n = Text(p, "name");
            if (!n || n->empty()) return fail("a parameter has no name");
            param.name = *n;
            if (c->FindParameter(param.name) >= 0) return fail("parameter '" + param.name + "' is listed twice");
            const std::string* type = Text(p, "type");
            const std::string t = type ? *type : "float";
            if (t == "float") {
                param.type = AnimatorControllerParameterType::Float;
                if (!Number(p, "default", param.defaultFloat)) return fail("parameter '" + param.name + "' has a bad default");
            } else if (t == "bool" || t == "trigger") {
                // Bools and triggers share `defaultBool`, so a trigger can be described as set
                // from the start.
                param.type = t == "bool" ? AnimatorControllerParameterType::Bool : AnimatorControllerParameterType::Trigger;
                if (!Flag(p, "default", param.defaultBool)) return fail("parameter '" + param.name + "' has a bad default");
            } else {
                return fail("parameter '" + param.name + "' has an unknown type '" + t + "'");
            }
            c->parameters_.push_back(std::move(param));
        }
    }
    const Value* states = List(desc, "states", ok);
    if (!ok) return fail("\"parameters\" and \"states\" must be lists");
    // With at least one state present, the initial default index 0 is valid.
    if (!states || states->items.empty()) return fail("the controller has no states");
    for (const Value& s : states->items) {
        const std::string* n = Text(s, "name");
        if (!n || n->empty()) return fail("a state has no name");
        if (c->FindState(*n) >= 0) return fail("state '" + *n + "' is listed twice");
        AnimatorControllerState st;
        st.name = *n;
        // A missing length keeps the default of 1 second and passes. It must be above 0 because
        // normalised time is the time in the state divided by it.
        if (!Number(s, "length", st.length) || !(st.length > 0.0f))
            return fail("state '" + st.name + "' needs a length above 0");
        if (!Number(s, "speed", st.speed) || !Flag(s, "loop", st.loop))
            return fail("state '" + st.name + "' has a bad speed or loop flag");
        c->states_.push_back(std::move(st));
    }
    // Serves both the states' own transitions and the any-state list; `from` is only for messages.
    // On failure it has already written `error`, so callers return null directly instead of going
    // through `fail`.
    auto readTransitions = [&](const Value& list, std::vector<AnimatorStateTransition>& out,
                               const std::string& from) -> bool {
        for (const Value& t : list.items) {
            AnimatorStateTransition tr;
            const std::string* to = Text(t, "to");
            // A missing "to" and an unknown name both end as -1 and share one message.
            tr.destination = to ? c->FindState(*to) : -1;
            if (tr.destination < 0) {
                error = "a transition of " + from + " leads to no known state";
                return false;
            }
            // Presence has to be tested here, since Number also succeeds when the key is absent.
            // With a length of 0.8, an exit time of 1 is reached 0.8 clip seconds into the state.
            if (t.Find("exitTime")) {
                tr.hasExitTime = true;
                if (!Number(t, "exitTime", tr.exitTime)) {
                    error = "a transition of " + from + " has a bad exit time";
                    return false;
                }
            }
            if (!Flag(t, "canTransitionToSelf", tr.canTransitionToSelf)) {
                error = "a transition of " + from + " has a bad canTransitionToSelf";
                return false;
            }
            // Lowered by List for a wrong kind and by the loop for an unfit mode. The loop returns
            // at once in its case, so the test after it only meets the first.
            bool listOk = true;
            if (const Value* conds = List(t, "conditions", listOk)) {
                for (const Value& cd : conds->items) {
                    AnimatorCondition cond;
                    const std::string* p = Text(cd, "parameter");
                    cond.parameter = p ? c->FindParameter(*p) : -1;
                    if (cond.parameter < 0) {
                        error = "a condition of " + from + " names no known parameter";
                        return false;
                    }
                    const std::string* m = Text(cd, "mode");
                    // Without a mode the condition means "if", which a float parameter refuses:
                    // conditions on floats must spell out "greater" or "less".
                    const std::string mode = m ? *m : "if";
                    const auto type = c->parameters_[cond.parameter].type;
                    const bool isFloat = type == AnimatorControllerParameterType::Float;
                    if (mode == "if" || mode == "ifNot") {
                        cond.mode = mode == "if" ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
                        if (isFloat) listOk = false;
                    } else if (mode == "greater" || mode == "less") {
                        cond.mode = mode == "greater" ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
                        // A missing threshold stays 0. A malformed one is reported with the same
                        // message as an unfit mode.
                        if (!isFloat || !Number(cd, "threshold", cond.threshold)) listOk = false;
                    } else {
                        listOk = false;
                    }
                    if (!listOk) {
                        error = "a condition of " + from + " has a mode '" + mode + "' that does not fit its parameter";
                        return false;
                    }
                    tr.conditions.push_back(cond);
                }
            }
            if (!listOk) {
                error = "the conditions of a transition of " + from + " are not a list";
                return false;
            }
            // Without either it would fire on every update, bouncing between states.
            if (tr.conditions.empty() && !tr.hasExitTime) {
                error = "a transition of " + from + " needs conditions or an exit time";
                return false;
            }
            out.push_back(std::move(tr));
        }
        return true;
    };
    // The second pass lets a state lead to one listed after it. Index i matches in both lists
    // because the first pass added exactly one state per item or failed, and `st` stays valid
    // because no state is added from here on.
    for (size_t i = 0; i < states->items.size(); ++i) {
        const Value& s = states->items[i];
        AnimatorControllerState& st = c->states_[i];
        const std::string from = "state '" + st.name + "'";
        bool listsOk = true;
        if (const Value* evs = List(s, "events", listsOk)) {
            for (const Value& e : evs->items) {
                AnimationEvent ev;
                const std::string* fn = Text(e, "function");
                if (!fn || fn->empty()) return fail("an event of " + from + " names no function");
                ev.functionName = *fn;
                // The explicit Find makes the time mandatory. Both ends count as inside: for a
                // length of 0.8, times 0 and 0.8 pass and 0.81 fails.
                if (!e.Find("time") || !Number(e, "time", ev.time) || ev.time < 0.0f || ev.time > st.length)
                    return fail("event '" + ev.functionName + "' of " + from + " needs a time within the clip");
                if (const Value* arg = e.Find("arg")) ev.argument = *arg;
                st.events.push_back(std::move(ev));
            }
            // The animator fires events in clip order. Stability keeps the written order for equal
            // times: 0.3, 0.1, 0.3 becomes 0.1, then the first 0.3, then the second.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        if (const Value* bs = List(s, "behaviours", listsOk)) {
            for (const Value& b : bs->items) {
                // Only the type name is recorded; whether such a type exists is not checked here.
                if (b.kind != Value::Kind::String || b.s.empty()) return fail("a behaviour of " + from + " is not a type name");
                st.behaviours.push_back(b.s);
            }
        }
        if (const Value* ts = List(s, "transitions", listsOk))
            if (!readTransitions(*ts, st.transitions, from)) return nullptr;
        // Catches any of the three lists having the wrong kind; its block above was merely
        // skipped.
        if (!listsOk) return fail("the events, behaviours and transitions of " + from + " must be lists");
    }
    bool anyOk = true;
    if (const Value* any = List(desc, "anyState", anyOk))
        if (!readTransitions(*any, c->anyState_, "any state")) return nullptr;
    if (!anyOk) return fail("\"anyState\" must be a list");
    // Without a default state named by a string, index 0 stays, the first state listed.
    if (const std::string* d = Text(desc, "defaultState")) {
        c->defaultState_ = c->FindState(*d);
        if (c->defaultState_ < 0) return fail("the default state '" + *d + "' is not a state");
    }
    if (!Flag(desc, "ikPass", c->ikPass_)) return fail("\"ikPass\" must be true or false");
    bool posesOk = true;
    if (const Value* poses = List(desc, "poses", posesOk))
        for (const Value& p : poses->items) {
            AnimatorPose pose;
            const std::string* param = Text(p, "parameter");
            pose.parameter = param ? c->FindParameter(*param) : -1;
            // The index test must come first, as -1 would read outside the parameter list.
            if (pose.parameter < 0 || c->parameters_[pose.parameter].type != AnimatorControllerParameterType::Float)
                return fail("a pose needs a float parameter");
            const std::string* path = Text(p, "path");
            const Value* r = p.Find("rotation");
            // An empty path is accepted; only an absent or non-string one is refused.
            if (!path || !r || !detail::ReadFloats(*r, pose.rotation, 3)) return fail("a pose needs a path and a rotation");
            pose.path = *path;
            c->poses_.push_back(std::move(pose));
        }
    if (!posesOk) return fail("\"poses\" must be a list");
    return c;
}

// The result has an empty name and is not cached, so each call builds a new controller.
std::shared_ptr<const AnimatorController> AnimatorController::ParseText(const std::string& json, std::string& error) {
    Value desc;
    if (!detail::ParseJsonText(json, desc, error)) return nullptr;
    return Parse(desc, error);
}

// Failures are not remembered: asking again for a missing or malformed controller searches and
// logs again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string file = Resources::FindFile(path, ".controller.json");
    if (file.empty()) {
        Debug::LogError("Animator controller '" + std::string(path) + "' not found");
        return nullptr;
    }
    Value desc;
    std::string error;
    std::shared_ptr<const AnimatorController> c;
    // `c` stays null whether reading or parsing fails, so one error report below serves both.
    if (detail::ReadJsonFile(file, desc, error)) c = Parse(desc, error, std::string(path));
    if (!c) {
        Debug::LogError("Can't read animator controller '" + std::string(path) + "': " + error);
        return nullptr;
    }
    cache.emplace(std::string(path), c);
    return c;
}

}  // namespace Engine
