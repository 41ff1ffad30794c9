#include "picture/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// libpng's default handlers print to stderr; a failure here is reported to
// the caller instead.
void quiet_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quiet_warning(png_structp, png_const_charp) {}

constexpr int kFourByThreeHeight_px = kPageWidth_px * 3 / 4;  // 480

// The page row that picture row y shows: the row under its middle.
int page_row_of(PictureShape shape, int y) {
    if (shape == PictureShape::page) return y;
    return (2 * y + 1) * kPageHeight_px / (2 * kFourByThreeHeight_px);
}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

void write_rows(png_structp png, png_infop info, const Canvas& canvas, PictureShape shape) {
    int height = picture_height_px(shape);
    png_set_IHDR(png, info, kPageWidth_px, static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        uint32_t rgb = kEgaPalette[static_cast<std::size_t>(i)];
        palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                      static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, palette, 16);
    // Long runs of one colour: run-length matching finds them at a fraction of
    // the default search's cost, and unfiltered palette rows compress best.
    png_set_compression_strategy(png, Z_RLE);
    // Runs are found at distance 1 only, so a small window compresses as well
    // as the default one, and one level less memory for the tables even a
    // little better: 96 KB of state instead of 256 KB, which a short-lived
    // process would otherwise have to fault in.
    png_set_compression_window_bits(png, 13);
    png_set_compression_mem_level(png, 7);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    unsigned char row[kPageWidth_px / 2];
    for (int y = 0; y < height; ++y) {
        // Two pixels a byte, the left one in the high half, straight from the
        // page's row: this loop runs for every pixel of the picture.
        const uint8_t* pixels =
            canvas.pixels.data() + static_cast<std::size_t>(page_row_of(shape, y)) * kPageWidth_px;
        for (int x = 0; x < kPageWidth_px / 2; ++x)
            row[x] = static_cast<unsigned char>(pixels[2 * x] << 4 | pixels[2 * x + 1]);
        png_write_row(png, row);
    }
    png_write_end(png, info);
}

}  // namespace

int picture_width_px(PictureShape) {
    return kPageWidth_px;
}

int picture_height_px(PictureShape shape) {
    return shape == PictureShape::page ? kPageHeight_px : kFourByThreeHeight_px;
}

std::vector<unsigned char> page_png(const Canvas& canvas, PictureShape shape) {
    std::vector<unsigned char> out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    out.reserve(16 * 1024);
    png_set_write_fn(png, &out, append_bytes, no_flush);
    write_rows(png, info, canvas, shape);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool save_page_png(const Canvas& canvas, const std::string& path, PictureShape shape,
                   std::string* error) {
    return save_png_bytes(page_png(canvas, shape), path, error);
}

bool save_png_bytes(const std::vector<unsigned char>& png, const std::string& path,
                    std::string* error) {
    auto fail = [&](int error_number) {
        if (error) *error = std::strerror(error_number);
        return false;
    };
    if (png.empty()) return fail(ENOMEM);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(errno);
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    int write_error = errno;
    if (std::fclose(file) != 0 && written) return fail(errno);
    if (!written) return fail(write_error);
    return true;
}
