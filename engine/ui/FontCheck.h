#pragma once
// Whether a font file's bytes can be handed to the TrueType rasteriser (ours, and the copy inside
// Dear ImGui), which trusts every offset it reads: a cut or damaged file would make it read past
// the bytes or recurse without end. Checked: the collection header, the table directory, the
// tables it reads (head, hhea, maxp, hmtx, cmap and its Unicode subtable, loca) and, in an outline
// font, every glyph's contours, points and parts against the bytes that hold them. A font of
// PostScript outlines (CFF) is refused: the rasteriser reads those without bounds.
#include <string>
#include <string_view>

namespace Engine {

// True when the font at `index` of the file (0 for a single font) can be read; else `why` says
// what is wrong.
bool FontDataIsSound(std::string_view data, int index, std::string& why);

}  // namespace Engine
