/*
 * Holds the single World and moves game objects through their lives: built, linked into a scene,
 * switched on and off, stepped, destroyed and finally freed. New and cloned trees are assembled
 * silently with scene handle 0, and MakeLive then places them and starts the hooks. Enable and
 * Disable decide which behaviours sit in the per-step lists that RunSteps walks. Destroyed objects
 * move to a graveyard, because a hook of theirs may still be running, and FreeGraveyard releases
 * them later. Since hooks can create, disable or destroy nearly anything, the code holds Refs
 * across hook calls and checks state again afterwards.
 */
#include "engine/core/detail/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <deque>

namespace Engine::detail {

void (*applyPendingSceneLoad)() = nullptr;

namespace {
// Function-local so that a static initialiser in another file can add its hook before this file's
// own statics are set up.
std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void AddResetHook(void (*hook)()) {
    ResetHooks().push_back(hook);
}
// Runs the hooks in the order they were added. A hook must not add another one, since that could
// reallocate the vector being walked.
void RunResetHooks() {
    for (auto hook : ResetHooks()) hook();
}

// Built on first use, with a clock already in place so that code reading the time need not wait
// for a setup call.
World& W() {
    static World world = [] {
        World w;
        w.time.clock = std::make_unique<FixedStepClock>();
        return w;
    }();
    return world;
}

SceneRecord* FindScene(int handle) {
    // Handle 0 means "in no scene". Objects under construction carry it, which makes LinkRoot and
    // UnlinkRoot do nothing for them.
    if (handle == 0) return nullptr;
    for (auto& s : W().scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneRecord& NewScene(std::string name, std::string path, int buildIndex) {
    auto s = std::make_unique<SceneRecord>();
    s->handle = W().nextSceneHandle++;
    s->name = std::move(name);
    s->path = std::move(path);
    s->buildIndex = buildIndex;
    // Scenes are held by pointer, so this reference stays good when the vector of scenes grows.
    SceneRecord& ref = *s;
    W().scenes.push_back(std::move(s));
    return ref;
}

// There is an active scene whenever one is asked for: if the stored handle matches no scene, an
// empty "Untitled" one is made and becomes active.
SceneRecord& ActiveScene() {
    World& w = W();
    if (SceneRecord* s = FindScene(w.activeScene)) return *s;
    SceneRecord& s = NewScene("Untitled", "", -1);
    w.activeScene = s.handle;
    return s;
}

// A component may fail before it has an object, hence the "?" in place of a name. A typical line
// reads: Exception in Awake of 'Door' (GameClient.Door): followed by the message.
void Lifecycle::LogHookException(const Component& c, const char* hook, const char* what) {
    const GameObject* g = c.gameObject();
    Debug::LogError(std::string("Exception in ") + hook + " of '" + (g ? g->name() : std::string("?")) +
                    "' (" + c.GetType().name + "): " + what);
}

// Builds a bare object that the world owns but no scene lists as a root yet; MakeLive does that
// later. No hooks run here.
GameObject* Lifecycle::NewObject(std::string name, int sceneHandle) {
    World& w = W();
    std::unique_ptr<GameObject> g(new GameObject());
    g->name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = g.get();
    g->transform_ = t.get();
    // The Transform goes in first and so sits at index 0; CloneTree relies on this when it starts
    // copying at index 1.
    g->components_.push_back(std::move(t));
    g->sceneHandle_ = sceneHandle;
    // The object's own position in the registry, so that destroying it needs no search. Whoever
    // moves an entry must update this index.
    g->registryIndex_ = w.objects.size();
    GameObject* raw = g.get();
    w.objects.push_back(std::move(g));
    return raw;
}

void Lifecycle::LinkRoot(GameObject& g) {
    if (SceneRecord* s = FindScene(g.sceneHandle_)) s->roots.push_back(&g);
}

// Looks the scene up by the object's current handle, so it must run before that handle is changed.
void Lifecycle::UnlinkRoot(GameObject& g) {
    if (SceneRecord* s = FindScene(g.sceneHandle_)) {
        auto& r = s->roots;
        r.erase(std::remove(r.begin(), r.end(), &g), r.end());
    }
}

// Changes handles only. The root lists are the caller's business, as DontDestroyOnLoad shows.
void Lifecycle::SetSubtreeScene(GameObject& g, int handle) {
    g.sceneHandle_ = handle;
    for (Transform* c : g.transform_->children_) SetSubtreeScene(*c->gameObject(), handle);
}

// Does not take the child out of an earlier parent or a root list, so the child must be unattached
// when it comes here.
void Lifecycle::AttachChild(Transform& parent, Transform& child) {
    child.parent_ = &parent;
    child.ParentChanged();
    parent.children_.push_back(&child);
}

namespace {

// Lists parents before their children. The starting object is included even when it is off, which
// DeactivateTree needs: SetActive has already cleared its flag by then. With onlyActiveSelf, a
// child that is off is skipped along with everything below it.
void CollectTree(GameObject& g, bool onlyActiveSelf, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform()->children())
        if (!onlyActiveSelf || c->gameObject()->activeSelf())
            CollectTree(*c->gameObject(), onlyActiveSelf, out);
}

// Refs rather than pointers, because a hook run for one component may destroy others further down
// the list.
void ComponentsOf(const std::vector<GameObject*>& objects, std::vector<Ref<Component>>& out) {
    for (GameObject* g : objects)
        for (const auto& c : g->components()) out.emplace_back(c.get());
}

std::vector<Ref<Component>> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<Ref<Component>> out;
    ComponentsOf(objects, out);
    return out;
}

// A tree's objects and components while it is turned on or off, in lists kept per nesting depth
// (a hook may turn another tree on or off): a pick-up that comes and goes allocates nothing once
// they have grown.
class TreeLists {
public:
    explicit TreeLists(GameObject& root) : lists_(Take()) {
        CollectTree(root, true, lists_.objects);
        ComponentsOf(lists_.objects, lists_.components);
    }
    // Clearing keeps the capacity, which is what saves the allocations. Lists are given back in
    // the reverse order of taking them, so an instance must stay a local variable.
    ~TreeLists() {
        lists_.objects.clear();
        lists_.components.clear();
        --Kept().depth;
    }
    TreeLists(const TreeLists&) = delete;
    TreeLists& operator=(const TreeLists&) = delete;
    const std::vector<Ref<Component>>& components() const { return lists_.components; }

private:
    struct Lists {
        std::vector<GameObject*> objects;
        std::vector<Ref<Component>> components;
    };
    struct Store {
        std::deque<Lists> byDepth;  // a deque keeps the lists in use in place as it grows
        std::size_t depth = 0;
    };
    static Store& Kept() {
        static Store s;
        return s;
    }
    // For example, an outer ActivateTree walks byDepth[0] while a hook that turns off another tree
    // gets byDepth[1]. Without the depth the inner call would overwrite the list the outer one is
    // still reading.
    static Lists& Take() {
        Store& s = Kept();
        if (s.depth == s.byDepth.size()) s.byDepth.emplace_back();
        return s.byDepth[s.depth++];
    }
    Lists& lists_;
};

}  // namespace

void Lifecycle::ActivateTree(GameObject& root) {
    const TreeLists tree(root);
    // Hooks may change the tree; each component is checked again just before its turn.
    for (const Ref<Component>& r : tree.components()) {
        Component* c = r.get();
        if (c && !c->gameObject()->IsTemplate() && c->gameObject()->activeInHierarchy()) Enable(*c);
    }
}

// Needs no check of the active state: Disable ignores components that are not live.
void Lifecycle::DeactivateTree(GameObject& root) {
    const TreeLists tree(root);
    for (const Ref<Component>& r : tree.components())
        if (Component* c = r.get()) Disable(*c);
}

// Brings a component up as far as its state allows: Awake once in its life, then OnEnable, then
// either the step lists or the queue for Start. Repeated calls do no harm, as each stage has its
// own flag.
void Lifecycle::Enable(Component& c) {
    Ref<Component> self(&c);
    if (!c.awake_) {
        // Set before the call, so that a nested Enable from inside Awake does not run Awake again.
        c.awake_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or turned its object off. In the second case a
        // later activation carries on from here, since Awake already counts as done.
        if (!self || !c.gameObject()->activeInHierarchy()) return;
    }
    // The enabled flag is only looked at now, so a disabled component on an active object still
    // gets its Awake, just not OnEnable.
    if (c.live_ || !c.enabled() || c.destroying_) return;
    // Set before OnEnable so that a component that disables itself there is seen as live by
    // Disable and gets its OnDisable.
    c.live_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!self || !c.live_) return;
    if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) {
        // A behaviour that has had its Start goes straight back into the step lists. Otherwise it
        // waits for RunPendingStarts, so its steps do not begin before Start.
        if (m->started_)
            LinkSteps(*m);
        else if (!m->pendingStart_) {
            // Keeps the behaviour in the queue once, even if it is switched off and on several
            // times before its Start is due.
            m->pendingStart_ = true;
            W().pendingStart.emplace_back(m);
        }
    }
}

void Lifecycle::Disable(Component& c) {
    if (!c.live_) return;
    // Cleared first, so that a nested Disable from OnDisable returns at once.
    c.live_ = false;
    if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) {
        UnlinkSteps(*m);
        RoutineScheduler::StopAll(m);
    }
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// A slot holds the behaviour's index in that step's list, or -1 when it is not linked. A set bit k
// in missingSteps_ keeps it out of list k: with the value 10 (bits 1 and 3) it joins Update and
// LateUpdate but not FixedUpdate or OnGUI.
void Lifecycle::LinkSteps(MonoBehaviour& m) {
    World& w = W();
    for (int k = 0; k < World::kStepLists; ++k) {
        if (m.stepSlot_[k] >= 0 || (m.missingSteps_ & (1 << k))) continue;
        m.stepSlot_[k] = static_cast<int32_t>(w.steps[k].size());
        w.steps[k].push_back(&m);
    }
}

void Lifecycle::UnlinkSteps(MonoBehaviour& m) {
    World& w = W();
    for (int k = 0; k < World::kStepLists; ++k) {
        if (m.stepSlot_[k] < 0) continue;
        // Leaves a hole instead of erasing, since RunSteps may be walking this list and the other
        // behaviours' slots must stay right. RunSteps closes the holes at the end of its pass.
        w.steps[k][m.stepSlot_[k]] = nullptr;
        m.stepSlot_[k] = -1;
        w.stepHoles[k] = true;
    }
}

void Lifecycle::RunPendingStarts() {
    World& w = W();
    // Starts may create objects whose Start is due too: the list is walked while it grows.
    for (size_t i = 0; i < w.pendingStart.size(); ++i) {
        // Fetched by index each time, because a Start that enables new behaviours may reallocate
        // the queue.
        MonoBehaviour* m = w.pendingStart[i].get();
        if (!m) continue;
        m->pendingStart_ = false;
        // A behaviour switched off while waiting is dropped here; with pendingStart_ cleared, its
        // next Enable can queue it again.
        if (m->started_ || !m->live_) continue;
        // Set before the call: if the behaviour goes off and on again inside Start, Enable then
        // links it instead of queueing a second Start.
        m->started_ = true;
        Guard(*m, "Start", [&] { m->Start(); });
        // Read again through the Ref, since Start may have destroyed the behaviour or switched it
        // off.
        m = w.pendingStart[i].get();
        if (m && m->live_) LinkSteps(*m);
    }
    w.pendingStart.clear();
}

// Calls one kind of step on the behaviours linked for it, then closes the holes left in the list.
// An exception is logged and the pass goes on with the next behaviour.
void Lifecycle::RunSteps(int k) {
    World& w = W();
    auto& list = w.steps[k];
    static const char* const names[World::kStepLists] = {"Update", "FixedUpdate", "LateUpdate", "OnGUI"};
    const uint8_t bit = static_cast<uint8_t>(1 << k);
    const size_t n = list.size();  // behaviours linked during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* m = list[i];
        if (!m) continue;
        try {
            switch (k) {
                case 0:
                    m->Update();
                    break;
                case 1:
                    m->FixedUpdate();
                    break;
                case 2:
                    m->LateUpdate();
                    break;
                default:
                    m->OnGUI();
                    break;
            }
        } catch (const std::exception& e) {
            // The slot is compared before m is used: a step that disabled or destroyed its own
            // behaviour has left null there.
            if (list[i] == m) LogHookException(*m, names[k], e.what());
        } catch (...) {
            if (list[i] == m) LogHookException(*m, names[k], "unknown exception");
        }
        // LinkSteps skips a step whose bit is set, so the bit must have been set after linking.
        // The behaviour gives up its slot and is not called for this step again.
        if (list[i] == m && (m->missingSteps_ & bit)) {
            list[i] = nullptr;
            m->stepSlot_[k] = -1;
            w.stepHoles[k] = true;
        }
    }
    if (!w.stepHoles[k]) return;
    // Closes the holes without changing the call order, and corrects each slot on the way: [A,
    // null, B] becomes [A, B] and B's slot goes from 2 to 1.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->stepSlot_[k] = static_cast<int32_t>(out);
        list[out++] = list[i];
    }
    list.resize(out);
    w.stepHoles[k] = false;
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.GetType().Is(Transform::StaticType())) {
        Debug::LogError("Can't destroy the Transform of '" + c.gameObject()->name() +
                        "'; destroy the object instead.");
        return;
    }
    if (!c.IsAlive()) return;
    Ref<Component> self(&c);
    // From here Enable refuses to make the component live, whatever its last hooks try.
    c.destroying_ = true;
    Disable(c);
    // OnDestroy is the counterpart of Awake: a component that was never woken does not get it.
    if (self && c.awake_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!self) return;
    // Disable has already stopped the routines if the component was live, but OnDisable or
    // OnDestroy may have started new ones.
    if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) RoutineScheduler::StopAll(m);
    GameObject* g = c.gameObject();
    auto& comps = g->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() != &c) continue;
        // Marked dead while its memory is kept, because the component may be destroying itself
        // from one of its own methods, which still has to return.
        c.MarkDestroyed();
        W().graveyard.push_back(std::move(*it));
        comps.erase(it);
        return;
    }
}

// Works in three stages: the hooks run while the tree is still whole, then the tree is cut from
// its parent or scene, then each object moves from the registry to the graveyard.
void Lifecycle::DestroyObjectNow(GameObject& g) {
    if (!g.IsAlive()) return;
    Ref<GameObject> self(&g);
    const bool wasActive = !g.IsTemplate() && g.activeInHierarchy();
    g.destroying_ = true;
    std::vector<GameObject*> objects;
    // Inactive children are collected too, since they go down with their parent and may have been
    // awake earlier.
    CollectTree(g, false, objects);
    for (GameObject* o : objects) {
        o->destroying_ = true;
        // The whole tree is marked before the first hook runs, so that no hook can bring a
        // component in it back to life.
        for (auto& c : o->components_) c->destroying_ = true;
    }
    if (wasActive) DeactivateTree(g);
    // A second round, so that the components switched off above have all had OnDisable before the
    // first OnDestroy runs.
    for (const Ref<Component>& r : ComponentsOf(objects))
        if (Component* c = r.get(); c && c->awake_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!self) return;
    // Detach from the tree, then free the subtree as it stands now.
    if (Transform* p = g.transform_->parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), g.transform_), ch.end());
        g.transform_->parent_ = nullptr;
        g.transform_->ParentChanged();
    } else {
        UnlinkRoot(g);
    }
    // Collected afresh because the hooks may have added children or moved some away since the
    // first list was made.
    objects.clear();
    CollectTree(g, false, objects);
    World& w = W();
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            if (auto* m = dynamic_cast<MonoBehaviour*>(c.get())) RoutineScheduler::StopAll(m);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
        const size_t idx = o->registryIndex_;
        if (idx >= w.objects.size() || w.objects[idx].get() != o) continue;
        std::unique_ptr<GameObject> owned = std::move(w.objects[idx]);
        // Fills the gap with the last entry instead of shifting the rest: removing B from [A, B,
        // C, D] gives [A, D, C], and D's index becomes 1. The registry is therefore not in order
        // of creation.
        if (idx + 1 != w.objects.size()) {
            w.objects[idx] = std::move(w.objects.back());
            w.objects[idx]->registryIndex_ = idx;
        }
        w.objects.pop_back();
        w.graveyard.push_back(std::move(owned));
    }
}

// Expects an unattached tree. The handle is set first because LinkRoot finds the scene by it, and
// hooks come last so that Awake already sees the right scene and parent.
void Lifecycle::MakeLive(GameObject& root, Transform* parent) {
    const int handle = parent ? parent->gameObject()->sceneHandle_ : ActiveScene().handle;
    SetSubtreeScene(root, handle);
    if (parent)
        AttachChild(*parent, *root.transform_);
    else
        LinkRoot(root);
    if (root.activeInHierarchy()) ActivateTree(root);
}

// Builds the copy without running hooks or copying component fields. It fills map with every
// original and its copy, and comps with the pairs whose fields CopyFields still has to copy.
GameObject* Lifecycle::CloneTree(const GameObject& src, CloneMap& map,
                                 std::vector<std::pair<Component*, const Component*>>& comps) {
    GameObject* g = NewObject(src.name_, 0);
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    // activeSelf_ was written without SetActive, so the counter is raised here to make kept
    // activeInHierarchy results be worked out again.
    ++GameObject::activeChanges_;
    Transform* t = g->transform_;
    t->localPosition_ = src.transform_->localPosition_;
    t->localRotation_ = src.transform_->localRotation_;
    t->localScale_ = src.transform_->localScale_;
    t->Changed();
    map.Add(&src, g);
    map.Add(src.transform_, t);
    for (size_t k = 1; k < src.components_.size(); ++k) {
        const Component* sc = src.components_[k].get();
        const TypeInfo& type = sc->GetType();
        // A class without its own registration reports its base's type: copying it as the base
        // would silently change what the object does.
        if (!type.create || !type.cppType || *type.cppType != typeid(*sc)) {
            Debug::LogError("Can't copy a component of '" + src.name_ + "': its class (" +
                            typeid(*sc).name() +
                            ") is not registered with VANTOR_COMPONENT or can't be created");
            continue;
        }
        std::unique_ptr<Object> o = type.create();
        auto* dc = static_cast<Component*>(o.release());
        dc->gameObject_ = g;
        // Added directly rather than through Attach, which could run Awake before the fields are
        // filled in.
        g->components_.emplace_back(dc);
        map.Add(sc, dc);
        comps.emplace_back(dc, sc);
    }
    // Children are copied in their order, so the copy keeps the sibling order of the original.
    for (const Transform* child : src.transform_->children_) {
        GameObject* c = CloneTree(*child->gameObject(), map, comps);
        AttachChild(*t, *c->transform_);
    }
    return g;
}

namespace {
// Every field of the type, the base's first, as TypeInfo::AllFields lists them, without gathering
// them (cloning walks them for every component it copies).
void CopyFieldsOf(const TypeInfo& type, Component& dst, const Component& src, const CloneMap& map) {
    if (type.base) CopyFieldsOf(*type.base, dst, src, map);
    for (const FieldInfo& f : type.fields) f.copy(dst, src, map);
}
}  // namespace

// Runs after the whole tree is cloned, because a field may refer to an object or component that
// comes later in the tree and is in map only by then.
void Lifecycle::CopyFields(const std::vector<std::pair<Component*, const Component*>>& comps,
                           const CloneMap& map) {
    for (const auto& [dst, src] : comps)
        CopyFieldsOf(src->GetType(), *dst, *src, map);
}

// Destroys the queued targets whose time has come. Entries whose target has died in the meantime
// are dropped.
void Lifecycle::ProcessDoomed(bool endOfFrame) {
    World& w = W();
    if (w.doomed.empty()) return;
    std::vector<Doomed> due;
    std::vector<Doomed> later;
    for (auto& d : w.doomed) {
        if (!d.target) continue;
        if (d.at <= w.time.time || (endOfFrame && d.at == 0.0))
            due.push_back(std::move(d));
        else
            later.push_back(std::move(d));
    }
    // Put back before anything is destroyed: hooks may call Destroy, and their new entries must
    // land in the world's list, where they wait for the next call.
    w.doomed = std::move(later);
    for (auto& d : due) DestroyImmediate(d.target.get());
}

// Must run when no method of a destroyed object is still on the call stack, as this is where their
// memory goes.
void Lifecycle::FreeGraveyard() {
    // Freeing may run destructors that destroy more; keep going until it is empty.
    while (!W().graveyard.empty()) {
        // Moved into a local list so that a destructor adding to the graveyard does not change the
        // vector being cleared.
        auto dead = std::move(W().graveyard);
        W().graveyard.clear();
        dead.clear();
    }
}

// Takes a snapshot first, so fn may create or destroy freely. Behaviours that go live during the
// walk are not visited, and those that stop being live before their turn are skipped.
void Lifecycle::ForEachLiveBehaviour(const std::function<void(MonoBehaviour&)>& fn) {
    std::vector<Ref<MonoBehaviour>> all;
    for (const auto& g : W().objects) {
        if (g->IsTemplate()) continue;
        for (const auto& c : g->components())
            if (auto* m = dynamic_cast<MonoBehaviour*>(c.get()); m && m->live_) all.emplace_back(m);
    }
    for (auto& r : all)
        if (MonoBehaviour* m = r.get(); m && m->live_) fn(*m);
}

void Lifecycle::DestroyAll(bool includeTemplates) {
    World& w = W();
    // Gathered beforehand because DestroyObjectNow reorders the registry. Roots are enough, as
    // each takes its children with it.
    std::vector<Ref<GameObject>> roots;
    for (const auto& g : w.objects)
        if (!g->transform()->parent() && (includeTemplates || !g->IsTemplate())) roots.emplace_back(g.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyObjectNow(*g);
}

}  // namespace Engine::detail

namespace Engine {

using detail::Lifecycle;
using detail::W;
using detail::World;

// ----- GameObject -----

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

// The object joins the active scene as a root and is active at once.
GameObject* GameObject::Create(std::string name) {
    GameObject* g = Lifecycle::NewObject(std::move(name), 0);
    Lifecycle::MakeLive(*g, nullptr);
    return g;
}

// One counter for all objects: a change to any of them makes every kept result out of date, which
// is simpler than telling a whole subtree.
std::uint64_t GameObject::activeChanges_ = 1;

// An object is active when it and all its ancestors are switched on. The answer is kept until an
// active flag or the transform hierarchy changes, so repeated calls cost two comparisons instead
// of a climb to the root.
bool GameObject::activeInHierarchy() const {
    const std::uint64_t tree = Transform::TreeChanges();
    if (activeKeptAt_ != activeChanges_ || activeKeptTree_ != tree) {
        bool active = true;
        for (const Transform* t = transform_; t && active; t = t->parent_) active = t->gameObject()->activeSelf_;
        activeKept_ = active;
        activeKeptAt_ = activeChanges_;
        activeKeptTree_ = tree;
    }
    return activeKept_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes. Hooks run only if the effective state differs:
    // switching on a child of an inactive parent goes from false to false and just stores the
    // flag.
    const bool before = !IsTemplate() && activeInHierarchy();
    activeSelf_ = value;
    ++activeChanges_;
    const bool after = !IsTemplate() && activeInHierarchy();
    if (before == after) return;
    if (after)
        Lifecycle::ActivateTree(*this);
    else
        Lifecycle::DeactivateTree(*this);
}

Scene GameObject::scene() const {
    return Scene(sceneHandle_);
}

// Takes ownership. Returns null if this object is already destroyed, or if the component was
// destroyed during its own Awake or OnEnable. On an inactive object Awake waits until the object
// is activated.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
    if (!IsAlive()) return nullptr;
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (!IsTemplate() && activeInHierarchy()) {
        Ref<Component> self(raw);
        Lifecycle::Enable(*raw);
        if (!self) return nullptr;
    }
    return raw;
}

// Transform is refused because each object gets its one Transform from NewObject.
Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.Is(Component::StaticType()) || type.Is(Transform::StaticType())) {
        Debug::LogError("Can't add a component of type " + type.name + " to '" + name_ + "'");
        return nullptr;
    }
    std::unique_ptr<Object> o = type.create();
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(o.release())));
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Debug::LogError("Can't add component '" + std::string(typeName) + "' to '" + name_ +
                        "': unknown type");
        return nullptr;
    }
    return AddComponent(*type);
}

// Matches derived types as well: asking for a base class returns the first component that is of it
// or inherits from it.
Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (c->GetType().Is(*type)) return c.get();
    return nullptr;
}

// Calls the method on each component that has it, and does nothing if none has. Disabled
// components receive it too. Missing arguments are passed as empty values and surplus ones are
// ignored.
void GameObject::SendMessage(std::string_view method, std::vector<Value> args) const {
    std::vector<Ref<Component>> comps;
    for (const auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        const MethodInfo* m = c->GetType().FindMethod(method);
        if (!m) continue;
        Lifecycle::Guard(*c, m->name.c_str(), [&] { m->call(*c, args); });
    }
}

// Parents come before children, and fn returning true ends the whole walk. Below the first object
// only each child's own flag is tested, since its ancestors have already passed.
void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeInHierarchy()) return;
    std::function<bool(const GameObject&)> walk = [&](const GameObject& g) {
        if (fn(g)) return true;
        for (const Transform* c : g.transform_->children_) {
            const GameObject& child = *c->gameObject();
            if (!includeInactive && !child.activeSelf_) continue;
            if (walk(child)) return true;
        }
        return false;
    };
    walk(*this);
}

void GameObject::ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) {
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        if (!includeInactive && !g.activeSelf_) return false;
        if (fn(g)) return true;
        for (Transform* c : g.transform_->children_)
            if (walk(*c->gameObject())) return true;
        return false;
    };
    for (auto& s : W().scenes) {
        if (!s->loaded) continue;
        // A copy, so that fn may add or remove roots while they are being walked.
        const std::vector<GameObject*> roots = s->roots;
        for (GameObject* g : roots)
            if (walk(*g)) return;
    }
}

// A plain name matches an active object at any depth; with a leading '/' it matches roots only. A
// name with an inner '/' is a path from a root in either case: "/UI/Panel/Icon" looks for a root
// "UI", then follows "Panel/Icon" below it.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        // Siblings may share a name (the UI layers give every group an object "Group"): each active
        // one is tried in turn, so a path reaches whichever of them holds the rest of it.
        std::function<GameObject*(GameObject&, std::string_view)> follow = [&](GameObject& g,
                                                                             std::string_view path) -> GameObject* {
            const auto cut = path.find('/');
            const std::string_view part = path.substr(0, cut);
            const std::string_view tail = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
            // An empty part is skipped, so "UI//Icon" equals "UI/Icon", and a trailing slash as in
            // "UI/" gives the object itself.
            if (part.empty()) return tail.empty() ? &g : follow(g, tail);
            for (Transform* c : g.transform_->children_) {
                GameObject* child = c->gameObject();
                if (child->name_ != part || !child->activeSelf_) continue;
                if (GameObject* hit = tail.empty() ? child : follow(*child, tail)) return hit;
            }
            return nullptr;
        };
        for (auto& s : W().scenes) {
            if (!s->loaded) continue;
            for (GameObject* g : s->roots) {
                if (g->name_ != first || !g->activeSelf_) continue;
                if (GameObject* hit = follow(*g, rest)) return hit;
            }
        }
        return nullptr;
    }
    ForEachSceneObject(false, [&](GameObject& g) {
        // Returning false passes over this object but lets the walk go on.
        if (rooted && g.transform_->parent_) return false;
        if (g.name_ == nameOrPath) found = &g;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    // The assignment is meant: it stores the match and, being non-null, ends the walk.
    ForEachSceneObject(false, [&](GameObject& g) { return g.tag_ == tag && (found = &g); });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachSceneObject(false, [&](GameObject& g) {
        if (g.tag_ == tag) out.push_back(&g);
        return false;
    });
    return out;
}

// ----- Component -----

Transform* Component::transform() const {
    // This and the forwarding methods below need gameObject_, which is set only after
    // construction, so a component's constructor must not call them.
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}
Component* Component::GetComponent(std::string_view typeName) const {
    return gameObject_->GetComponent(typeName);
}
void Component::SendMessage(std::string_view method, std::vector<Value> args) const {
    gameObject_->SendMessage(method, std::move(args));
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* g = gameObject();
    // In these cases only the flag is stored. Enable reads it when the object becomes active, so a
    // component disabled before its Awake will not get OnEnable.
    if (!g || g->IsTemplate() || !isAwake() || !g->activeInHierarchy()) return;
    if (value)
        Lifecycle::Enable(*this);
    else
        Lifecycle::Disable(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && !gameObject()->IsTemplate() && gameObject()->activeInHierarchy();
}

// ----- creating and destroying -----

namespace {

// Two passes: the tree is cloned first, then the fields are copied with references into the tree
// turned to the copy. The result is not yet live, which lets the callers place it before any hook
// runs.
GameObject* CloneForInstantiate(const GameObject* original) {
    if (IsMissing(original)) {
        Debug::LogError("The object to instantiate is null or destroyed.");
        return nullptr;
    }
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> comps;
    GameObject* g = Lifecycle::CloneTree(*original, map, comps);
    Lifecycle::CopyFields(comps, map);
    g->SetName(original->name() + "(Clone)");
    return g;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    GameObject* g = CloneForInstantiate(original);
    if (!g) return nullptr;
    if (parent && instantiateInWorldSpace) {
        // The original's placement becomes the copy's world placement.
        const Transform* src = original->transform();
        // A template's local placement is taken as its world placement; a scene object's is worked
        // out through its parents.
        const Vector3 p = original->IsTemplate() ? src->localPosition() : src->position();
        const Quaternion q = original->IsTemplate() ? src->localRotation() : src->rotation();
        Transform* t = g->transform();
        // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) becomes
        // the local position (2, 0, 0).
        t->SetLocalPosition(parent->InverseTransformPoint(p));
        t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * q);
    }
    Lifecycle::MakeLive(*g, IsMissing(parent) ? nullptr : parent);
    return g;
}

// Position and rotation are in world space even when a parent is given. A destroyed parent counts
// as none, and the copy becomes a root of the active scene.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject* g = CloneForInstantiate(original);
    if (!g) return nullptr;
    Transform* t = g->transform();
    if (!IsMissing(parent)) {
        t->SetLocalPosition(parent->InverseTransformPoint(position));
        t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
    } else {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    Lifecycle::MakeLive(*g, IsMissing(parent) ? nullptr : parent);
    return g;
}

Component* detail::MatchingComponent(const Component* original, GameObject* clone) {
    const auto& src = original->gameObject()->components();
    for (size_t k = 0; k < src.size(); ++k)
        if (src[k].get() == original)
            return k < clone->components().size() ? clone->components()[k].get() : nullptr;
    return nullptr;
}

// Only queues the target, which stays alive until ProcessDoomed reaches it. At time 10 a delay of
// 2.5 is stored as 12.5; a zero or negative delay is stored as 0.0, the mark for the end of the
// frame. Queueing the same target twice is harmless, as the later entry finds it gone.
void Destroy(Object* target, float delaySeconds) {
    if (IsMissing(target)) return;
    World& w = W();
    const double at = delaySeconds > 0.0f ? w.time.time + delaySeconds : 0.0;
    w.doomed.push_back({Ref<Object>(target), at});
}

// Hooks run before this returns. The memory stays until FreeGraveyard, so a component may call
// this on itself.
void DestroyImmediate(Object* target) {
    if (IsMissing(target)) return;
    if (auto* g = dynamic_cast<GameObject*>(target))
        Lifecycle::DestroyObjectNow(*g);
    else if (auto* c = dynamic_cast<Component*>(target))
        Lifecycle::DestroyComponentNow(*c);
    else
        Debug::LogError("DestroyImmediate: this kind of object is owned by its loader");
}

void DontDestroyOnLoad(Object* target) {
    if (IsMissing(target)) return;
    GameObject* g = dynamic_cast<GameObject*>(target);
    // A component stands for the object it sits on.
    if (!g)
        if (auto* c = dynamic_cast<Component*>(target)) g = c->gameObject();
    if (!g || g->IsTemplate()) return;
    if (g->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + g->name() + "'");
        return;
    }
    World& w = W();
    // The scene for lasting objects is made when first needed, and again if the stored handle no
    // longer matches a scene.
    if (!detail::FindScene(w.persistentScene))
        w.persistentScene = detail::NewScene("DontDestroyOnLoad", "", -1).handle;
    if (g->scene().handle() == w.persistentScene) return;
    // The order matters: unlinking needs the old handle to find the old root list, and linking
    // needs the new one.
    Lifecycle::UnlinkRoot(*g);
    Lifecycle::SetSubtreeScene(*g, w.persistentScene);
    Lifecycle::LinkRoot(*g);
}

}  // namespace Engine
