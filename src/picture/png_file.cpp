#include "picture/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "picture/palette_rows.h"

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

// Feeds `size` bytes to the stream and appends what it gives out.
bool deflate_into(z_stream& stream, unsigned char* data, std::size_t size, int flush,
                  std::vector<unsigned char>& out) {
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(size);
    unsigned char block[4096];
    do {
        stream.next_out = block;
        stream.avail_out = sizeof block;
        if (deflate(&stream, flush) == Z_STREAM_ERROR) return false;
        out.insert(out.end(), block, block + (sizeof block - stream.avail_out));
    } while (stream.avail_out == 0);
    return true;
}

// The picture's image data: each row a filter byte and the packed pixels,
// compressed as one zlib stream. The rows are unfiltered: the page's rows of
// palette entries compress best as they are.
bool compressed_rows(const Canvas& canvas, PictureShape shape, const PaletteLayout& layout,
                     const PngCompression& settings, std::vector<unsigned char>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, settings.level, Z_DEFLATED, settings.window_bits, settings.mem_level,
                     settings.strategy) != Z_OK)
        return false;
    if (settings.good_length || settings.max_lazy || settings.nice_length || settings.max_chain)
        deflateTune(&stream, settings.good_length, settings.max_lazy, settings.nice_length,
                    settings.max_chain);
    unsigned char row[1 + kPageWidth_px / 2] = {0};  // filter byte 0: none
    std::size_t row_bytes = 1 + static_cast<std::size_t>(packed_row_bytes(layout));
    int height = picture_height_px(shape), packed_page_row = -1;
    bool compressed = true;
    for (int y = 0; y < height && compressed; ++y) {
        int page_row = page_row_of(shape, y);
        if (page_row != packed_page_row)  // the 4:3 shape shows some page rows twice
            pack_row(layout,
                     canvas.pixels.data() + static_cast<std::size_t>(page_row) * kPageWidth_px,
                     row + 1);
        packed_page_row = page_row;
        compressed =
            deflate_into(stream, row, row_bytes, y + 1 == height ? Z_FINISH : Z_NO_FLUSH, out);
    }
    deflateEnd(&stream);
    return compressed;
}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// libpng writes the signature, the header and the palette, and frames the
// image data that zlib compressed here, with settings that libpng's own
// compression does not offer (the match search's limits).
void write_chunks(png_structp png, png_infop info, PictureShape shape, const PaletteLayout& layout,
                  const std::vector<unsigned char>& image_data) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture_width_px(shape)),
                 static_cast<png_uint_32>(picture_height_px(shape)), layout.bit_depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < layout.colour_count; ++i) {
        uint32_t rgb = kEgaPalette[layout.colours[static_cast<std::size_t>(i)]];
        palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                      static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, palette, layout.colour_count);
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), image_data.data(),
                    image_data.size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
}

}  // namespace

int picture_width_px(PictureShape) {
    return kPageWidth_px;
}

int picture_height_px(PictureShape shape) {
    return shape == PictureShape::page ? kPageHeight_px : kFourByThreeHeight_px;
}

std::vector<unsigned char> page_png(const Canvas& canvas, PictureShape shape,
                                    const PngCompression& compression) {
    std::vector<unsigned char> out;
    PaletteLayout layout = palette_layout(canvas);
    std::vector<unsigned char> image_data;
    image_data.reserve(16 * 1024);
    if (!compressed_rows(canvas, shape, layout, compression, image_data)) return out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    out.reserve(image_data.size() + 256);
    png_set_write_fn(png, &out, append_bytes, no_flush);
    write_chunks(png, info, shape, layout, image_data);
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
