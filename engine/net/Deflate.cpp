#include "engine/net/Deflate.h"

#include <zlib.h>

#include <limits>

namespace Engine {

namespace {
// Negative window bits: raw DEFLATE, no header or checksum.
constexpr int kRawWindowBits = -15;
}  // namespace

std::vector<std::uint8_t> RawDeflate(std::string_view data) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<std::uint8_t> out(deflateBound(&s, static_cast<uLong>(data.size())));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&s, Z_FINISH);
    out.resize(result == Z_STREAM_END ? s.total_out : 0);
    deflateEnd(&s);
    return out;
}

std::optional<std::string> RawInflate(std::span<const std::uint8_t> data, std::size_t maxBytes) {
    if (data.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream s{};
    if (inflateInit2(&s, kRawWindowBits) != Z_OK) return std::nullopt;
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        result = inflate(&s, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        const std::size_t got = sizeof chunk - s.avail_out;
        if (out.size() + got > maxBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, got);
        // Input used up before the stream's end: it was cut short.
        if (result == Z_OK && s.avail_in == 0 && got == 0) result = Z_DATA_ERROR;
    }
    const bool whole = result == Z_STREAM_END && s.avail_in == 0;
    inflateEnd(&s);
    if (!whole) return std::nullopt;
    return out;
}

std::optional<std::string> RawInflate(std::string_view data, std::size_t maxBytes) {
    return RawInflate(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), maxBytes);
}

}  // namespace Engine
