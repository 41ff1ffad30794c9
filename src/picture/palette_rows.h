// The page's pixels as the rows of a palette picture: a palette of just the
// colours the page uses, in colour-number order, and the fewest bits a pixel
// that it allows (1, 2 or 4), so that a page of few colours is small and
// quick to compress.
#pragma once

#include <array>
#include <cstdint>

#include "screen/canvas.h"

struct PaletteLayout {
    int bit_depth = 4;                  // bits a pixel: 1, 2 or 4
    int colour_count = 0;               // palette entries, 1 to 16
    std::array<uint8_t, 16> colours{};  // the colour number of each palette entry, ascending
};

// The layout for the colours that occur on the page.
PaletteLayout palette_layout(const Canvas& canvas);

// The bytes of one packed row of the page: the width in pixels at the
// layout's bit depth, the leftmost pixel in the highest bits.
int packed_row_bytes(const PaletteLayout& layout);

// Packs one page row (kPageWidth_px colour numbers, each one the layout
// holds) into packed_row_bytes(layout) bytes at `out`.
void pack_row(const PaletteLayout& layout, const uint8_t* pixels, unsigned char* out);
