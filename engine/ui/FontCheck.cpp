/*
 * Walks a font file's bytes before stb_truetype sees them and refuses one whose offsets, counts or
 * glyph references do not hold together. The walk goes from the header to the table directory,
 * then to the metrics, the character map and finally the outlines, each stage relying on the
 * bounds proved by the ones before. The first failure stops it and leaves a reason, worded to
 * follow the file's name in a log line. PostScript outlines are refused.
 */
#include "engine/ui/FontCheck.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Engine {
namespace {

// The deepest nesting of glyphs made of other glyphs that is accepted.
constexpr int kMaxPartDepth = 8;

// Made for one run over one file: it only refers to the caller's bytes and reason string, so both
// must outlive it, and the table list is filled once.
class Check {
public:
    Check(std::string_view data, std::string& why) : d_(data), why_(why) {}

    bool Run(int index) {
        std::uint64_t start = 0;
        if (!Has(0, 12)) return Fail("it is too short to be a font");
        // A collection starts with a list of header offsets, four bytes for each font, from byte
        // 12. A plain font has its header at 0 and accepts only index 0.
        if (d_.substr(0, 4) == "ttcf") {
            const std::uint32_t count = U32(8);
            if (index < 0 || static_cast<std::uint32_t>(index) >= count || !Has(12, 4ull * (index + 1)))
                return Fail("the collection has no font " + std::to_string(index));
            start = U32(12 + 4ull * index);
        } else if (index != 0) {
            return Fail("it is no font collection");
        }
        if (!Has(start, 12)) return Fail("the font's header lies past the end of the file");
        const std::string_view tag = d_.substr(start, 4);
        // An OpenType tag passes here even when it announces PostScript outlines; Tables decides
        // by the outline table that is present.
        if (tag != std::string_view("\0\1\0\0", 4) && tag != std::string_view("1\0\0\0", 4) && tag != "typ1" &&
            tag != "OTTO" && tag != "true")
            return Fail("it is no TrueType or OpenType font");
        const std::uint32_t tables = U16(start + 4);
        if (!Has(start + 12, 16ull * tables)) return Fail("its table directory runs past the end of the file");
        for (std::uint32_t i = 0; i < tables; ++i) {
            const std::uint64_t at = start + 12 + 16ull * i;
            const std::string name(d_.substr(at, 4));
            const std::uint32_t offset = U32(at + 8), length = U32(at + 12);
            // Offsets count from the start of the file, also inside a collection. Once this holds,
            // later code need only compare against a table's length.
            if (!Has(offset, length)) return Fail("its table '" + name + "' runs past the end of the file");
            tables_.emplace(name, Table{offset, length});  // the first of a name, as the reader takes it
        }
        return Tables();
    }

private:
    struct Table {
        std::uint32_t offset = 0, length = 0;
    };

    // Returns false so that a caller can record the reason and give up in one statement.
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    // Compares with the bytes left instead of adding `at` and `n`, so huge values cannot wrap
    // round and pass.
    bool Has(std::uint64_t at, std::uint64_t n) const { return at <= d_.size() && n <= d_.size() - at; }
    // This and the readers below check nothing themselves: the range must be proved first. The
    // cast keeps bytes from 0x80 up from turning negative.
    std::uint32_t U8(std::uint64_t at) const { return static_cast<unsigned char>(d_[at]); }
    std::uint32_t U16(std::uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
    std::int32_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) << 16 | U16(at + 2); }

    // `least` is the number of bytes the caller will read at fixed places, so those reads need no
    // check of their own. The pointer stays good because the map no longer changes after Run has
    // filled it.
    const Table* Find(const char* name, std::uint32_t least) {
        auto it = tables_.find(name);
        if (it == tables_.end()) {
            Fail(std::string("it has no '") + name + "' table");
            return nullptr;
        }
        if (it->second.length < least) {
            Fail(std::string("its '") + name + "' table is too short");
            return nullptr;
        }
        return &it->second;
    }

    bool Tables() {
        // Each lookup runs only if the one before succeeded, so the reason names the first table
        // that is absent or short.
        const Table* head = Find("head", 54);
        const Table* hhea = head ? Find("hhea", 36) : nullptr;
        const Table* maxp = hhea ? Find("maxp", 6) : nullptr;
        const Table* hmtx = maxp ? Find("hmtx", 0) : nullptr;
        const Table* cmap = hmtx ? Find("cmap", 4) : nullptr;
        if (!cmap) return false;
        unitsPerEm_ = U16(head->offset + 18);
        if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return Fail("its units per em are out of range");
        glyphs_ = U16(maxp->offset + 4);
        const std::uint32_t longMetrics = U16(hhea->offset + 34);
        if (glyphs_ == 0 || longMetrics == 0) return Fail("it has no glyphs or no metrics");
        // The first glyphs have four bytes each, the rest two. With 100 glyphs and 40 long entries
        // that makes 160 + 120 = 280 bytes.
        const std::uint64_t metrics =
            4ull * longMetrics + (glyphs_ > longMetrics ? 2ull * (glyphs_ - longMetrics) : 0);
        if (hmtx->length < metrics) return Fail("its 'hmtx' table is too short for its glyphs");
        // Needs glyphs_ to be set, as each mapped glyph is compared with it.
        if (!CharacterMap(*cmap)) return false;
        if (tables_.count("glyf")) return Outlines(U16(head->offset + 50));
        // The rasteriser reads PostScript outlines without knowing where their table ends.
        return Fail(tables_.count("CFF ") ? "its outlines are PostScript (CFF), which are not checked" : "it has no outlines");
    }

    // The Unicode subtable the reader picks (the last that matches) and every glyph it maps to.
    bool CharacterMap(const Table& cmap) {
        const std::uint32_t records = U16(cmap.offset + 2);
        if (4ull + 8ull * records > cmap.length) return Fail("its character map runs past its table");
        // 0 means none found; a real subtable cannot start there, since the table's own header
        // does.
        std::uint64_t sub = 0;
        for (std::uint32_t i = 0; i < records; ++i) {
            const std::uint64_t rec = cmap.offset + 4 + 8ull * i;
            const std::uint32_t platform = U16(rec), encoding = U16(rec + 2);
            // No break: a later match replaces an earlier one, so the subtable checked is the one
            // the reader will use.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) sub = U32(rec + 4);
        }
        if (sub == 0) return Fail("it has no Unicode character map");
        const std::uint64_t at = cmap.offset + sub, end = std::uint64_t{cmap.offset} + cmap.length;
        // Holds when the n bytes at `from` lie between the subtable's start and the end of the
        // whole character map table.
        auto inside = [&](std::uint64_t from, std::uint64_t n) { return from >= at && from <= end && n <= end - from; };
        if (!inside(at, 4)) return Fail("its character map lies outside its table");
        const std::uint32_t format = U16(at);
        auto glyph = [&](std::uint64_t id) { return id < glyphs_; };
        switch (format) {
            case 0: {
                const std::uint32_t bytes = U16(at + 2);
                // The byte count includes the six bytes of header, so a count of 6 or less means
                // no entries.
                if (bytes > 6 && !inside(at + 6, bytes - 6)) return Fail("its character map runs past its table");
                for (std::uint32_t i = 6; i < bytes; ++i)
                    if (!glyph(U8(at + i))) return Fail("its character map names a glyph it does not have");
                return true;
            }
            case 6: {
                const std::uint32_t count = U16(at + 8);
                if (!inside(at + 10, 2ull * count)) return Fail("its character map runs past its table");
                for (std::uint32_t i = 0; i < count; ++i)
                    if (!glyph(U16(at + 10 + 2ull * i))) return Fail("its character map names a glyph it does not have");
                return true;
            }
            case 4: return Segments(at, inside);
            case 12:
            case 13: {
                if (!inside(at, 16)) return Fail("its character map runs past its table");
                const std::uint32_t groups = U32(at + 12);
                if (!inside(at + 16, 12ull * groups)) return Fail("its character map runs past its table");
                for (std::uint32_t i = 0; i < groups; ++i) {
                    const std::uint64_t g = at + 16 + 12ull * i;
                    // Held in 64 bits so that adding the group's length to the glyph index below
                    // cannot wrap to a small, valid-looking number.
                    const std::uint64_t first = U32(g), last = U32(g + 4), id = U32(g + 8);
                    // A group whose end precedes its start matches no character, so its glyph
                    // index does not matter.
                    if (last < first) continue;
                    // In format 12 the indices rise with the characters, so testing the last
                    // covers the group: 65 to 90 from glyph 36 ends at 61. In format 13 the whole
                    // group shares one glyph.
                    if (!glyph(format == 12 ? id + (last - first) : id))
                        return Fail("its character map names a glyph it does not have");
                }
                return true;
            }
            default: return Fail("its character map is of a form the reader does not take");
        }
    }

    template <class Inside>
    bool Segments(std::uint64_t at, Inside& inside) {
        if (!inside(at, 14)) return Fail("its character map runs past its table");
        const std::uint32_t doubled = U16(at + 6), segments = doubled / 2;
        // The search trusts these three, so they must be the ones the segment count gives.
        std::uint32_t power = 1, log = 0;
        while (power * 2 <= segments) power *= 2, ++log;
        // For 5 segments the doubled count is 10, the largest power of two is 4 and its log 2, so
        // the fields must read 8, 2 and 2.
        if (segments == 0 || doubled % 2 || U16(at + 8) != 2 * power || U16(at + 10) != log ||
            U16(at + 12) != doubled - 2 * power)
            return Fail("its character map's search fields are damaged");
        // Four arrays of two bytes per segment, plus two bytes of padding after the first array.
        if (!inside(at + 14, 2ull + 8ull * segments)) return Fail("its character map runs past its table");
        const std::uint64_t ends = at + 14, starts = ends + 2 + 2ull * segments, deltas = starts + 2ull * segments,
                            ranges = deltas + 2ull * segments;
        // Starts at -1 so that a first segment ending at character 0 is accepted. The ends must
        // strictly rise, as the reader searches them by halves.
        std::int64_t previous = -1;
        for (std::uint32_t i = 0; i < segments; ++i) {
            const std::uint32_t last = U16(ends + 2ull * i), first = U16(starts + 2ull * i);
            if (static_cast<std::int64_t>(last) <= previous || first > last)
                return Fail("its character map's segments are out of order");
            previous = last;
            const std::uint32_t delta = U16(deltas + 2ull * i), offset = U16(ranges + 2ull * i);
            // The offset counts from the position of its own entry in the ranges array, not from
            // the start of the subtable.
            const std::uint64_t ids = ranges + 2ull * i + offset;
            if (offset != 0 && !Has(ids, 2ull * (last - first + 1))) return Fail("its character map runs past the file");
            // The counter is wider than 16 bits, so a segment ending at 0xFFFF still ends the
            // loop. With offset 0 the sum wraps at 16 bits: character 65 with delta 65507 is glyph
            // 36.
            for (std::uint32_t c = first; c <= last; ++c) {
                // As the reader maps them: a glyph index read from the list is taken as it stands.
                const std::uint32_t id = offset == 0 ? (c + delta) & 0xffff : U16(ids + 2ull * (c - first));
                if (id >= glyphs_) return Fail("its character map names a glyph it does not have");
            }
        }
        return true;
    }

    // Proves every glyph's byte range first, then each outline, and last the nesting, which needs
    // the part lists of all glyphs.
    bool Outlines(std::uint32_t locaFormat) {
        const Table* loca = Find("loca", 0);
        const Table* glyf = loca ? Find("glyf", 0) : nullptr;
        if (!glyf) return false;
        if (locaFormat > 1) return Fail("its glyph locations are of an unknown form");
        const std::uint64_t entry = locaFormat ? 4 : 2;
        // One entry more than there are glyphs: a glyph's length is the next entry minus its own.
        if (loca->length < entry * (glyphs_ + 1ull)) return Fail("its 'loca' table is too short for its glyphs");
        std::vector<std::uint64_t> at(glyphs_ + 1ull);
        for (std::uint32_t i = 0; i <= glyphs_; ++i) {
            const std::uint64_t p = loca->offset + entry * i;
            // The short form stores half the offset, so 150 means byte 300. Offsets may repeat,
            // for an empty glyph, but not fall, or a length would go below zero.
            at[i] = locaFormat ? U32(p) : 2ull * U16(p);
            if (at[i] > glyf->length || (i > 0 && at[i] < at[i - 1])) return Fail("its glyph locations are damaged");
        }
        parts_.assign(glyphs_, {});
        for (std::uint32_t i = 0; i < glyphs_; ++i)
            if (!Glyph(i, glyf->offset + at[i], at[i + 1] - at[i])) return false;
        // -1 marks a glyph not yet measured; results are shared between the calls, so a part used
        // by many glyphs is measured once.
        std::vector<int> depth(glyphs_, -1);
        for (std::uint32_t i = 0; i < glyphs_; ++i)
            if (PartDepth(i, depth, 0) < 0) return Fail("its glyph " + std::to_string(i) + " is made of itself or nests too deep");
        return true;
    }

    // Checks one outline within its own bytes. A length of zero is a glyph with nothing to draw,
    // such as a space, and passes.
    bool Glyph(std::uint32_t id, std::uint64_t g, std::uint64_t length) {
        if (length == 0) return true;
        const std::string name = "its glyph " + std::to_string(id);
        if (length < 10) return Fail(name + " is cut short");
        const std::int32_t contours = S16(g);
        // The rasteriser sizes its bitmap from this box, so the limit of 8 em keeps a damaged one
        // from asking for a huge bitmap.
        const std::int64_t width = std::int64_t{S16(g + 6)} - S16(g + 2), height = std::int64_t{S16(g + 8)} - S16(g + 4);
        if (width < 0 || height < 0 || width > 8ll * unitsPerEm_ || height > 8ll * unitsPerEm_)
            return Fail(name + " has a damaged box");
        const std::uint64_t end = g + length;
        // A glyph of parts is marked -1; other negative counts are not taken by the reader.
        if (contours < -1) return Fail(name + " has a damaged contour count");
        if (contours > 0) {
            std::uint64_t p = g + 10;
            if (p + 2ull * contours + 2 > end) return Fail(name + " is cut short");
            std::int64_t previous = -1;
            for (std::int32_t c = 0; c < contours; ++c) {
                // Each entry is the number of a contour's last point, so they must rise, and the
                // final one plus 1 is the count of points.
                const std::int64_t last = U16(p + 2ull * c);
                if (last <= previous) return Fail(name + " has damaged contours");
                previous = last;
            }
            const std::uint64_t points = static_cast<std::uint64_t>(previous) + 1;
            p += 2ull * contours;
            // May jump past the glyph's end. There is at least one point, so the loop's first test
            // catches that before anything is read.
            p += 2 + U16(p);  // the instructions
            std::uint64_t coordinates = 0;
            for (std::uint64_t i = 0; i < points;) {
                if (p >= end) return Fail(name + " is cut short");
                const std::uint32_t flags = U8(p++);
                std::uint64_t times = 1;
                // This flag is followed by a count of further points that share it.
                if (flags & 8) {
                    if (p >= end) return Fail(name + " is cut short");
                    times += U8(p++);
                }
                if (times > points - i) times = points - i;
                // A coordinate takes one byte, none when it repeats the previous value, or two.
                // Flags 0x0A with a repeat count of 3 stand for 4 points of 1 + 2 bytes, 12 in
                // all.
                const std::uint64_t x = (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
                const std::uint64_t y = (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
                coordinates += times * (x + y);
                i += times;
            }
            // The loop leaves p at or before the end, so the subtraction cannot wrap.
            if (coordinates > end - p) return Fail(name + " is cut short");
        } else if (contours < 0) {
            std::uint64_t p = g + 10;
            for (bool more = true; more;) {
                if (p + 4 > end) return Fail(name + " is cut short");
                const std::uint32_t flags = U16(p), part = U16(p + 2);
                // Parts placed by matching points are not taken by the reader.
                if (!(flags & 2)) return Fail(name + " places a part by matching points");
                if (part >= glyphs_) return Fail(name + " is made of a glyph it does not have");
                // Only noted here, since the part may be a glyph not checked yet; PartDepth
                // follows the links later.
                parts_[id].push_back(part);
                // Four bytes of flags and glyph index, then the offsets as words or bytes, then a
                // scale of one, two or four words if there is one.
                p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
                if (p > end) return Fail(name + " is cut short");
                more = flags & 0x20;
            }
        }
        return true;
    }

    // How deep a glyph's parts nest; -1 for a cycle or too deep.
    int PartDepth(std::uint32_t id, std::vector<int>& depth, int level) {
        if (depth[id] >= 0) return depth[id];
        // A cycle never reaches a measured glyph, so the level keeps growing until this stops it;
        // no separate list of visited glyphs is needed.
        if (level > kMaxPartDepth) return -1;
        int deepest = 0;
        for (std::uint32_t part : parts_[id]) {
            const int d = PartDepth(part, depth, level + 1);
            if (d < 0) return -1;
            deepest = std::max(deepest, d + 1);
        }
        // Needed beside the level test because a measured part returns at once: a part of depth 8
        // makes its parent 9, however shallow the call.
        if (deepest > kMaxPartDepth) return -1;
        return depth[id] = deepest;
    }

    std::string_view d_;
    std::string& why_;
    std::map<std::string, Table> tables_;
    std::uint32_t unitsPerEm_ = 0;
    std::uint32_t glyphs_ = 0;
    // For each glyph the glyphs it is made of; empty for simple outlines.
    std::vector<std::vector<std::uint32_t>> parts_;
};

}  // namespace

// The reason is cleared first, so on success it comes back empty whatever the caller left in it.
bool FontDataIsSound(std::string_view data, int index, std::string& why) {
    why.clear();
    return Check(data, why).Run(index);
}

}  // namespace Engine
