// Frame-loop and routine costs. Targets: under 100 ns per component per frame for behaviours that
// only have a per-frame step, and under 100 ns to resume a routine.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

class Ticker : public MonoBehaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A behaviour with no per-frame step at all: must cost nothing once it has left the lists.
class Idle : public MonoBehaviour {};

void SetUpObjects(int count, int idle) {
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    for (int i = 0; i < count; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    for (int i = 0; i < idle; ++i) GameObject::Create("i")->AddComponent<Idle>();
    Runtime::RunFrames(2);  // Starts done, idle behaviours dropped
}

void BM_FrameWithUpdaters(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SetUpObjects(n, 0);
    for (auto _ : state) Runtime::RunFrame();
    state.SetItemsProcessed(state.iterations() * n);  // items/s -> ns per component per frame
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(BM_FrameWithUpdaters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SetUpObjects(0, n);
    for (auto _ : state) Runtime::RunFrame();
    Runtime::Reset();
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}

void BM_RoutineResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    GameObject* host = GameObject::Create("host");
    auto* h = host->AddComponent<Idle>();
    for (int i = 0; i < n; ++i) h->StartRoutine(EveryFrame());
    Runtime::RunFrames(2);
    for (auto _ : state) Runtime::RunFrame();
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    for (auto _ : state) Runtime::RunFrame();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

namespace {

class Part : public MonoBehaviour {
    VANTOR_COMPONENT(Part, MonoBehaviour, "Bench.Part")
public:
    float Mass = 1.0f;
    Ref<GameObject> Other;
    void Update() override {}
    static void Reflect(TypeBuilder<Part>& t) { t.Field("Mass", &Part::Mass).Field("Other", &Part::Other); }
};

// Cloning a small tree (a root and four children, each with a behaviour that refers to the root),
// then destroying it: the cost of spawning without a pool.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Part>();
    for (int i = 0; i < 4; ++i) {
        GameObject* c = GameObject::Create("child");
        c->transform()->SetParent(root->transform());
        c->AddComponent<Part>()->Other = root;
    }
    for (auto _ : state) {
        GameObject* g = Instantiate(root);
        DestroyImmediate(g);
        Runtime::RunFrame();  // frees the destroyed copy
    }
    Runtime::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
