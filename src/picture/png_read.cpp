#include "picture/png_read.h"

#include <png.h>

#include <cstdio>
#include <memory>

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
    std::size_t width = static_cast<std::size_t>(picture.width_px);
    picture.pixels.resize(width * static_cast<std::size_t>(picture.height_px));
    for (int y = 0; y < picture.height_px; ++y)
        png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * width, nullptr);
    png_read_end(png, nullptr);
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
