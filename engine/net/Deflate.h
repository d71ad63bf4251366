#pragma once
// Raw DEFLATE (RFC 1951: no zlib or gzip wrapper), as bodies marked "Content-Encoding: deflate" are
// sent to the platform service.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The bytes compressed at zlib's default level.
std::vector<std::uint8_t> RawDeflate(std::string_view data);
// The bytes decompressed; none when they are not a whole raw DEFLATE stream or would inflate past
// `maxBytes` (a small body must not be able to fill the memory).
std::optional<std::string> RawInflate(std::span<const std::uint8_t> data, std::size_t maxBytes);
std::optional<std::string> RawInflate(std::string_view data, std::size_t maxBytes);

}  // namespace Engine
