// Reads the text cells back off the page, the way a person reads the screen:
// each cell's pixels are matched against the font. Tests use it to check what
// is shown, not what some routine meant to show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/canvas.h"

struct TextCell {
    uint8_t character = ' ';  // kUnreadableCell when no glyph matches
    uint8_t colour = 0;       // the ink colour; 0 for a blank cell
};

constexpr uint8_t kUnreadableCell = 0x00;

// Row r (1-based), column c (1-based) is cells[r - 1][c - 1].
struct TextGrid {
    std::array<std::array<TextCell, kTextColumns>, kTextRows> cells{};
};

TextGrid read_text_grid(const Canvas& canvas);

// The characters of one row (1-based) as read_text_grid reads them, without
// reading the rest of the page.
std::string read_text_row(const Canvas& canvas, int row);

// The characters of one row (1-based), or of `count` cells from `column`.
std::string row_text(const TextGrid& grid, int row);
std::string cells_text(const TextGrid& grid, int row, int column, int count);
