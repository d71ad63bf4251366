// A small command and a view update of 8 bikes, written into a packet body and framed, and read
// from a framed packet into a fresh command, with the heap allocations each takes once warm
// (targets: a small command written and read in at most 1 µs with no allocation).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Log.h"
#include "online/engine/CommandHandle.h"
#include "online/room/RoomCommands.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/TcpPacketHandler.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using CommandModel::CommandHandle;
using CommandModel::ICommand;
using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;

// What a session does with a command it sends: the body into its reused stream, the frame copied
// into a send buffer; and with a framed packet it receives: cut, read into a fresh command.
struct Link {
    MemoryStream body;
    MemoryStream sendBuffer;
    std::shared_ptr<ICommand> received;
    ClientEngine::TcpPacketHandler sender{[](MemoryStream&) {}, [](std::exception_ptr) {}};
    ClientEngine::TcpPacketHandler receiver{
        [this](MemoryStream& packet) { received = CommandHandle::Default().OnReceiveCommand(nullptr, packet); },
        [](std::exception_ptr e) { std::rethrow_exception(e); }};

    void Encode(const ICommand& command) {
        body.Clear();
        command.WriteToStream(body, SerializableTypeRegister::Default());
        sendBuffer.Clear();
        sender.AddPacketHead(body.View().data(), 0, body.Length(),
                             [&](std::span<const uint8_t> framed) { sendBuffer.Write(framed); });
    }
    void Decode() { receiver.OnData(sendBuffer.View().data(), 0, sendBuffer.Length()); }
};

RoomBasedClient::KickPlayer SmallCommand() {
    RoomBasedClient::KickPlayer kick;
    kick.PlayerId = 2001;
    return kick;
}

RoomBasedClient::ViewUpdate EightBikes() {
    RoomBasedClient::ViewUpdate update;
    for (int bike = 0; bike < 8; ++bike) {
        const float f = static_cast<float>(bike);
        update.ViewAndObjects[1000 * (bike + 1) + 1] = {0.25f * f, -0.5f, Engine::Vector3(10 * f, 0.5f, -3 * f),
                                                        Engine::Quaternion(0, 0.1f * f, 0, 1),
                                                        Engine::Vector3(30, 0, 1.5f * f)};
    }
    return update;
}

void Warm(Link& link, const ICommand& command) {
    for (int i = 0; i < 16; ++i) {
        link.Encode(command);
        link.Decode();
    }
}

// `step` timed over the command once warm, with the allocations it makes.
template <class Step>
void Run(benchmark::State& state, const ICommand& command, Step step) {
    Engine::Debug::SetConsoleEnabled(false);
    Link link;
    Warm(link, command);
    const long before = allocations.load();
    for (auto _ : state) {
        step(link);
        benchmark::DoNotOptimize(link.sendBuffer.View().data());
        benchmark::DoNotOptimize(link.received.get());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(link.sendBuffer.Length());
}

void SmallCommandWrittenAndRead(benchmark::State& state) {
    const auto kick = SmallCommand();
    Run(state, kick, [&](Link& link) {
        link.Encode(kick);
        link.Decode();
    });
}
void SmallCommandWritten(benchmark::State& state) {
    const auto kick = SmallCommand();
    Run(state, kick, [&](Link& link) { link.Encode(kick); });
}
void SmallCommandRead(benchmark::State& state) {
    Run(state, SmallCommand(), [](Link& link) { link.Decode(); });
}
void ViewUpdateOf8BikesWritten(benchmark::State& state) {
    const auto update = EightBikes();
    Run(state, update, [&](Link& link) { link.Encode(update); });
}
void ViewUpdateOf8BikesRead(benchmark::State& state) {
    Run(state, EightBikes(), [](Link& link) { link.Decode(); });
}
BENCHMARK(SmallCommandWrittenAndRead);
BENCHMARK(SmallCommandWritten);
BENCHMARK(SmallCommandRead);
BENCHMARK(ViewUpdateOf8BikesWritten);
BENCHMARK(ViewUpdateOf8BikesRead);

}  // namespace
