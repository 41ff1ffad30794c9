#include "picture/palette_rows.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// A bit for each colour number on the page. The page is mostly long runs of
// one colour: eight pixels are looked at one by one only when they differ
// from the eight before them.
uint32_t colours_used(const Canvas& canvas) {
    static_assert(kPageWidth_px * kPageHeight_px % 8 == 0);
    const uint8_t* pixels = canvas.pixels.data();
    uint32_t used = 0;
    uint64_t previous = 0;
    bool first = true;
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 8) {
        uint64_t eight;
        std::memcpy(&eight, pixels + i, sizeof eight);
        if (eight == previous && !first) continue;
        first = false;
        previous = eight;
        for (std::size_t k = 0; k < 8; ++k) used |= 1u << (pixels[i + k] & 15);
    }
    return used;
}

// Two values of kBits bits into one of twice as many, the left one high:
// the same shifts for each pair, which the compiler turns into vector
// instructions.
template <int kBits>
void join_pairs(const uint8_t* in, int out_count, uint8_t* out) {
    for (int x = 0; x < out_count; ++x)
        out[x] = static_cast<uint8_t>(in[2 * x] << kBits | in[2 * x + 1]);
}

}  // namespace

PaletteLayout palette_layout(const Canvas& canvas) {
    PaletteLayout layout;
    uint32_t used = colours_used(canvas);
    for (int colour = 0; colour < 16; ++colour) {
        if ((used >> colour & 1) == 0) continue;
        layout.colours[static_cast<std::size_t>(layout.colour_count++)] =
            static_cast<uint8_t>(colour);
    }
    layout.bit_depth = layout.colour_count <= 2 ? 1 : layout.colour_count <= 4 ? 2 : 4;
    return layout;
}

int packed_row_bytes(const PaletteLayout& layout) {
    return kPageWidth_px * layout.bit_depth / 8;
}

void pack_row(const PaletteLayout& layout, const uint8_t* pixels, unsigned char* out) {
    // A pixel's palette entry is the count of palette colours above the
    // lowest that are at most its colour number (the palette is in ascending
    // order and holds every colour of the page): compared a row at a time,
    // not looked up pixel by pixel. When the palette starts with colours
    // 0, 1, 2 ... the entry is the colour number itself.
    uint8_t entries[kPageWidth_px];
    const uint8_t* values = pixels;
    if (layout.colours[static_cast<std::size_t>(layout.colour_count - 1)] !=
        layout.colour_count - 1) {
        std::fill(std::begin(entries), std::end(entries), uint8_t{0});
        for (int entry = 1; entry < layout.colour_count; ++entry) {
            uint8_t lowest = layout.colours[static_cast<std::size_t>(entry)];
            for (int x = 0; x < kPageWidth_px; ++x)
                entries[x] = static_cast<uint8_t>(entries[x] + (pixels[x] >= lowest));
        }
        values = entries;
    }
    uint8_t joined[kPageWidth_px / 2];
    switch (layout.bit_depth) {
        case 1:
            join_pairs<1>(values, kPageWidth_px / 2, joined);
            join_pairs<2>(joined, kPageWidth_px / 4, entries);
            join_pairs<4>(entries, kPageWidth_px / 8, out);
            return;
        case 2:
            join_pairs<2>(values, kPageWidth_px / 2, joined);
            join_pairs<4>(joined, kPageWidth_px / 4, out);
            return;
        default: join_pairs<4>(values, kPageWidth_px / 2, out); return;
    }
}
