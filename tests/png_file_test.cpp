// The page saved as a PNG and read back: every pixel in its colour, in both
// shapes, in a compressed palette image of the colours the page uses at the
// fewest bits a pixel they allow.
#include "picture/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "picture/png_read.h"
#include "test_support.h"

namespace {

// A page with every colour, single pixels at the edges and text.
Canvas test_page() {
    Canvas canvas;
    for (int colour = 0; colour < 16; ++colour)
        fill_page_rect(canvas, {colour * 40, 0, colour * 40 + 39, 349},
                       static_cast<uint8_t>(colour));
    fill_page_rect(canvas, {0, 0, 0, 0}, 15);
    fill_page_rect(canvas, {639, 349, 639, 349}, 1);
    fill_page_rect(canvas, {1, 0, 1, 0}, 14);  // the low nibble of the first byte
    draw_cell(canvas, 13, 40, 'A', 12);
    return canvas;
}

TEST(PngFile, ThePageReadsBackPixelForPixelInTheEgaPalette) {
    ScratchFolder folder;
    Canvas canvas = test_page();
    std::string error;
    ASSERT_TRUE(save_page_png(canvas, "page.png", PictureShape::page, &error)) << error;
    std::optional<PictureRead> picture = read_palette_png("page.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 640);
    ASSERT_EQ(picture->height_px, 350);
    ASSERT_EQ(picture->palette.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(picture->palette[i], kEgaPalette[i]) << i;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(picture->pixels[static_cast<std::size_t>(y * 640 + x)],
                      pixel_at(canvas, x, y))
                << x << "," << y;
    // A 4-bit palette image, compressed well below its 112 000 bytes of pixels.
    std::string bytes = read_file_bytes("page.png");
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 4) << "bit depth";
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 3) << "colour type: palette";
    EXPECT_LT(bytes.size(), 20000u);
}

// Pages of a few colours, in stripes and single pixels at the ends of rows
// and across byte boundaries of every bit depth.
struct FewColours {
    std::vector<uint8_t> colours;  // ascending
    int bit_depth;
};

const FewColours kFewColours[] = {
    {{0}, 1},                // a blank page
    {{4, 9}, 1},             // two colours without black
    {{0, 7, 12}, 2},         // the main screen's
    {{1, 2, 3, 15}, 2},      // four
    {{1, 3, 8, 13, 15}, 4},  // five: four bits, a palette of five
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 4},
};

Canvas page_of(const std::vector<uint8_t>& colours) {
    Canvas canvas;
    std::size_t count = colours.size();
    fill_page_rect(canvas, {}, colours[0]);
    for (int y = 0; y < 350; ++y) {
        // Stripes of 7 pixels in turn, shifted from row to row, so that every
        // colour meets every other within a byte at every depth.
        for (int x = 0; x < 640; x += 7)
            fill_page_rect(canvas, {x, y, x + 6, y}, colours[(x / 7 + y) % count]);
        fill_page_rect(canvas, {639, y, 639, y}, colours[count - 1]);
    }
    fill_page_rect(canvas, {0, 0, 0, 0}, colours[count - 1]);
    return canvas;
}

TEST(PngFile, APageIsSavedWithThePaletteOfItsColoursAtTheFewestBits) {
    for (const FewColours& few : kFewColours) {
        ScratchFolder folder;
        Canvas canvas = page_of(few.colours);
        ASSERT_TRUE(save_page_png(canvas, "few.png"));
        std::string bytes = read_file_bytes("few.png");
        EXPECT_EQ(static_cast<unsigned char>(bytes[24]), few.bit_depth) << few.colours.size();
        EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 3) << "colour type: palette";
        std::optional<PictureRead> picture = read_palette_png("few.png");
        ASSERT_TRUE(picture) << few.colours.size();
        std::vector<uint32_t> palette;
        for (uint8_t colour : few.colours) palette.push_back(kEgaPalette[colour]);
        EXPECT_EQ(picture->palette, palette);
        ASSERT_EQ(picture->pixels.size(), canvas.pixels.size());
        EXPECT_TRUE(std::equal(canvas.pixels.begin(), canvas.pixels.end(), picture->pixels.begin()))
            << few.colours.size() << " colours";
        // Four pixels of the 4:3 shape, packed from the same rows.
        ASSERT_TRUE(save_page_png(canvas, "tall.png", PictureShape::four_by_three));
        std::optional<PictureRead> tall = read_palette_png("tall.png");
        ASSERT_TRUE(tall);
        EXPECT_EQ(tall->palette, palette);
        for (int x : {0, 1, 7, 639})
            EXPECT_EQ(tall->pixels[static_cast<std::size_t>(479 * 640 + x)],
                      pixel_at(canvas, x, 349));
    }
}

// A palette picture as another program may write it: 8 bits a pixel, the
// given palette, every pixel `index`.
void write_palette_picture(const char* path, const std::vector<png_color>& palette,
                           png_byte index) {
    std::FILE* file = std::fopen(path, "wb");
    ASSERT_TRUE(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_check_for_invalid_index(png, 0);  // an index beyond the palette is written too
    png_init_io(png, file);
    png_set_IHDR(png, info, 4, 2, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    png_byte row[4] = {index, index, index, index};
    png_write_row(png, row);
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

TEST(PngFile, ThePaletteIsReadAsEgaColourNumbersWhateverItsOrder) {
    ScratchFolder folder;
    // Bright white and light red, at entries 0 and 1: colours 15 and 12.
    write_palette_picture("ega.png", {{0xFF, 0xFF, 0xFF}, {0xFF, 0x55, 0x55}}, 1);
    std::optional<PictureRead> picture = read_palette_png("ega.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, std::vector<uint8_t>(8, 12));
    // A colour that is not one of the sixteen, and an entry beyond the palette.
    write_palette_picture("other.png", {{0xFF, 0xFF, 0xFF}, {0x12, 0x34, 0x56}}, 0);
    EXPECT_FALSE(read_palette_png("other.png"));
    write_palette_picture("beyond.png", {{0xFF, 0xFF, 0xFF}}, 3);
    EXPECT_FALSE(read_palette_png("beyond.png"));
}

TEST(PngFile, TheFourByThreeShapeRepeatsPageRowsAsTheWindowScalesThem) {
    ScratchFolder folder;
    Canvas canvas;
    for (int y = 0; y < 350; ++y)  // each page row its own colour pattern
        fill_page_rect(canvas, {0, y, 639, y}, static_cast<uint8_t>(y % 16));
    ASSERT_TRUE(save_page_png(canvas, "tall.png", PictureShape::four_by_three));
    std::optional<PictureRead> picture = read_palette_png("tall.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 640);
    ASSERT_EQ(picture->height_px, 480);
    // Picture row y shows the page row under its middle: (y + 0.5) * 350 / 480.
    const int rows[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {240, 175}, {479, 349}};
    for (const auto& r : rows)
        EXPECT_EQ(picture->pixels[static_cast<std::size_t>(r[0] * 640)], r[1] % 16) << r[0];
}

TEST(PngFile, AFileThatCannotBeWrittenSaysWhy) {
    ScratchFolder folder;
    std::string error;
    EXPECT_FALSE(save_page_png(Canvas{}, "missing/page.png", PictureShape::page, &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(read_palette_png("missing/page.png"));
    write_file_bytes("not.png", "not a picture");
    EXPECT_FALSE(read_palette_png("not.png"));
}

}  // namespace
