#include "picture/png_read.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "screen/canvas.h"

namespace {

// libpng's default handlers print to stderr; a failure here is reported to
// the caller instead.
void quiet_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The colour number of each palette entry: the EGA colour of its RGB value.
// False when an entry is not one of them.
bool ega_numbers_of(const std::vector<uint32_t>& palette, std::array<uint8_t, 256>& number_of) {
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        const auto* ega = std::find(kEgaPalette.begin(), kEgaPalette.end(), palette[entry]);
        if (ega == kEgaPalette.end()) return false;
        number_of[entry] = static_cast<uint8_t>(ega - kEgaPalette.begin());
    }
    return true;
}

bool read_rows(png_structp png, png_infop info, PictureRead& picture) {
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return false;
    png_set_packing(png);  // one byte per pixel, whatever the bit depth
    png_read_update_info(png, info);
    picture.width_px = static_cast<int>(png_get_image_width(png, info));
    picture.height_px = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i)
        picture.palette.push_back(static_cast<uint32_t>(colours[i].red) << 16 |
                                  static_cast<uint32_t>(colours[i].green) << 8 | colours[i].blue);
    constexpr uint8_t kNoColour = 0xFF;  // a pixel beyond the palette
    std::array<uint8_t, 256> number_of;
    number_of.fill(kNoColour);
    if (!ega_numbers_of(picture.palette, number_of)) return false;
    std::size_t width = static_cast<std::size_t>(picture.width_px);
    picture.pixels.resize(width * static_cast<std::size_t>(picture.height_px));
    for (int y = 0; y < picture.height_px; ++y)
        png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * width, nullptr);
    png_read_end(png, nullptr);
    // Palette entries to colour numbers, so that a picture compares with the page.
    for (uint8_t& pixel : picture.pixels) {
        pixel = number_of[pixel];
        if (pixel == kNoColour) return false;
    }
    return true;
}

}  // namespace

std::optional<PictureRead> read_palette_png(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PictureRead picture;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    bool read = read_rows(png, info, picture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return std::nullopt;
    return picture;
}
