// The software page every back end shows: 640 x 350 pixels of EGA colour
// numbers with an 80 x 25 grid of 8 x 14 text cells over it. The canvas knows
// pixels and cells and nothing of the program's forms or samples.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kPageWidth_px = 640;
constexpr int kPageHeight_px = 350;
constexpr int kCellWidth_px = 8;
constexpr int kCellHeight_px = 14;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;

// The standard EGA palette as 0xRRGGBB, indexed by colour number.
extern const std::array<uint32_t, 16> kEgaPalette;

struct PixelRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = kPageWidth_px - 1;
    int y2 = kPageHeight_px - 1;
};

// World coordinates mapped onto the viewport; y grows upward.
struct WorldWindow {
    bool active = false;
    double x_left = 0.0;
    double x_right = 0.0;
    double y_bottom = 0.0;
    double y_top = 0.0;
};

struct Canvas {
    std::array<uint8_t, kPageWidth_px * kPageHeight_px> pixels{};
    int cursor_row = 1;  // 1-based text cell of the next write
    int cursor_column = 1;
    uint8_t text_colour = 7;
    PixelRect viewport;  // the whole page when none is set
    WorldWindow world;
};

// The colour number at a pixel; the pixel must lie on the page. Pixels are
// changed only by the canvas's own operations below.
uint8_t pixel_at(const Canvas& canvas, int x_px, int y_px);

// The pixels of one text cell, row by row, so that a caller can put back
// what a cell showed before it drew over it.
using CellPixels = std::array<uint8_t, kCellWidth_px * kCellHeight_px>;

// The pixels of the cell at the 1-based row and column, which must be on the page.
CellPixels save_cell(const Canvas& canvas, int row, int column);

// Puts saved pixels back into the cell at the 1-based row and column.
void restore_cell(Canvas& canvas, int row, int column, const CellPixels& saved);

// Sets one page pixel when it lies inside the viewport; others are clipped.
void put_viewport_pixel(Canvas& canvas, int x_px, int y_px, uint8_t colour);

// Fills the rectangle, corners included, with the page edges as its clip.
void fill_page_rect(Canvas& canvas, PixelRect rect, uint8_t colour);

// Draws one character cell (1-based row and column) in the text colour on black.
void draw_cell(Canvas& canvas, int row, int column, uint8_t character, uint8_t colour);

// Writes text at the text cursor, cell by cell, in the text colour; a text
// that runs past column 80 continues on the next row. The cursor ends after
// the last character. Rows below 25 are not scrolled into view: the cursor
// stays on row 25.
void put_text(Canvas& canvas, const std::string& text);

// Moves the text cursor to column 1 of the next row (row 25 at the most).
void new_line(Canvas& canvas);

// The page pixel of a world point, rounded to nearest with ties to even, as
// doubles (they may lie far off the page). Without a world window the point
// is in pixels relative to the viewport's top-left corner.
double world_to_pixel_x(const Canvas& canvas, double x);
double world_to_pixel_y(const Canvas& canvas, double y);
