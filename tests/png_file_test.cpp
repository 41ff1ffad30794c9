// The page saved as a PNG and read back: every pixel in its colour, in both
// shapes, in a compressed 4-bit palette image.
#include "picture/png_file.h"

#include <gtest/gtest.h>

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
