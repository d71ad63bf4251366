// The encrypted preference store decrypts one saved module text per read; these show what one
// AES or DES text of a typical save size costs.
#include <benchmark/benchmark.h>

#include "foundation/security/AESUtil.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/MD5Util.h"

using namespace Vantor::Security;

namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kIv = "fedcba9876543210";

void BM_AesRoundTrip(benchmark::State& state) {
    std::string text(static_cast<size_t>(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(AESUtil::Decrypt(AESUtil::Encrypt(text, kKey, kIv), kKey, kIv));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AesRoundTrip)->Arg(256)->Arg(16 << 10);

void BM_DesRoundTrip(benchmark::State& state) {
    std::string text(static_cast<size_t>(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(DESUtil::Decrypt(DESUtil::Encrypt(text, "12345678", "abcdefgh"), "12345678", "abcdefgh"));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DesRoundTrip)->Arg(256)->Arg(16 << 10);

void BM_Md5(benchmark::State& state) {
    std::string key = "10001234ModItem";
    for (auto _ : state) benchmark::DoNotOptimize(MD5Util::GetMD5(key));
}
BENCHMARK(BM_Md5);

}  // namespace
