#pragma once
// The font built into the program, for when no font file reads: printable ASCII on a grid of 5 by
// 7 cells, one byte a row (the lowest five bits, the leftmost cell highest). Plain, but text on
// every board still shows.
#include <cstdint>

namespace Engine::FallbackFont {

inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;

// The seven rows of the character, top first; none for a character it lacks.
const std::uint8_t* Rows(std::uint32_t codepoint);

}  // namespace Engine::FallbackFont
