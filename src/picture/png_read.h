// Reading a PNG picture back into colour numbers, so that tests and tools can
// compare a saved picture with the page, pixel for pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PictureRead {
    int width_px = 0;
    int height_px = 0;
    std::vector<uint8_t> pixels;    // EGA colour numbers, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB of each palette entry, as the file has them
};

// Reads a palette PNG whose palette holds EGA colours only, at any bit depth,
// as this program writes them; each pixel is given as the EGA colour number
// of its palette entry. Nothing when the file cannot be read or is not such
// a picture.
std::optional<PictureRead> read_palette_png(const std::string& path);
