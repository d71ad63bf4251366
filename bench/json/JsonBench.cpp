// Parse and write speed of the game's JSON library next to RapidJSON, nlohmann::json and simdjson
// on the three usual documents. Throughput is counted in input bytes for every library.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/json/Json.h"

namespace {
using namespace Vantor::Data::Json;

// Measures each library with a pair of functions, one parsing a document's text and one writing an
// already parsed document, and registers each function for three files. Doc reads a file on first
// use and keeps it in a static map, whose element references stay valid as more are added, so the
// functions can hold the text by reference. Loading happens before the timed loop, and a missing
// file throws. Done turns iterations and text size into throughput.
const std::string& Doc(const std::string& name) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::ifstream in(std::string(VANTOR_BENCH_DATA) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing benchmark file " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return cache[name] = s.str();
}

// A writer is credited with the source text's size too, whatever the length of its own output: 10
// iterations on a 2000-byte document count as 20000 bytes.
void Done(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void VantorParse(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    for (auto _ : state) {
        // The token is released at the end of each iteration, so that cost is part of the parse
        // time.
        auto t = JToken::Parse(text);
        benchmark::DoNotOptimize(t.get());
    }
    Done(state, text);
}
void VantorWrite(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    // Parsed once outside the loop, so only the writing is timed.
    auto t = JToken::Parse(text);
    for (auto _ : state) {
        std::string out = t->ToString();
        benchmark::DoNotOptimize(out.data());
    }
    Done(state, text);
}

void RapidParse(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    for (auto _ : state) {
        // A new Document per iteration makes its allocations and their release part of the
        // measurement.
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d.IsObject());
    }
    Done(state, text);
}
void RapidWrite(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    for (auto _ : state) {
        // The buffer starts empty each time, so its growth is timed as well.
        rapidjson::StringBuffer sb;
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        d.Accept(w);
        benchmark::DoNotOptimize(sb.GetString());
    }
    Done(state, text);
}

void NlohmannParse(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j.is_object());
    }
    Done(state, text);
}
void NlohmannWrite(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    auto j = nlohmann::json::parse(text);
    for (auto _ : state) {
        // Without an indent argument dump writes compact text.
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    Done(state, text);
}

void SimdParse(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    // simdjson may read past the end of its input, so it needs a padded copy; making it here keeps
    // the copy out of the timing.
    simdjson::padded_string padded(text);
    // One parser serves all iterations and reuses its buffers, unlike the fresh documents of the
    // other parse functions.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element e = parser.parse(padded);
        benchmark::DoNotOptimize(e.is_object());
    }
    Done(state, text);
}
void SimdWrite(benchmark::State& state, const char* file) {
    const std::string& text = Doc(file);
    simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    // The element points into the parser's memory, so the parser must outlive it and must not
    // parse again while it is in use.
    simdjson::dom::element e = parser.parse(padded);
    for (auto _ : state) {
        std::string out = simdjson::to_string(e);
        benchmark::DoNotOptimize(out.data());
    }
    Done(state, text);
}

// Expands to three registrations named after function and document, such as RapidParse/canada. The
// last has no semicolon because the line using the macro supplies it.
#define VANTOR_JSON_BENCH(fn)                                                  \
    BENCHMARK_CAPTURE(fn, canada, "canada.json")->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(fn, citm_catalog, "citm_catalog.json")->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(fn, twitter, "twitter.json")->Unit(benchmark::kMillisecond)

VANTOR_JSON_BENCH(VantorParse);
VANTOR_JSON_BENCH(RapidParse);
VANTOR_JSON_BENCH(NlohmannParse);
VANTOR_JSON_BENCH(SimdParse);
VANTOR_JSON_BENCH(VantorWrite);
VANTOR_JSON_BENCH(RapidWrite);
VANTOR_JSON_BENCH(NlohmannWrite);
VANTOR_JSON_BENCH(SimdWrite);
} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
