#include "screen/field_read.h"

#include <algorithm>
#include <array>

#include "common/text.h"

std::optional<std::string> split_field_item(const std::string& line) {
    std::size_t pos = line.find_first_not_of(" \t\n");
    if (pos == std::string::npos) return std::string();
    std::string item, rest;
    if (line[pos] == '"') {
        std::size_t close = line.find('"', pos + 1);
        if (close == std::string::npos) return line.substr(pos + 1);
        item = line.substr(pos + 1, close - pos - 1);
        rest = line.substr(close + 1);
    } else {
        std::size_t comma = line.find(',', pos);
        item = trim_trailing_spaces(line.substr(pos, comma - pos));
        if (comma != std::string::npos) rest = line.substr(comma);
    }
    if (rest.find_first_not_of(' ') != std::string::npos) return std::nullopt;
    return item;
}

namespace {

// The cells of a typed line are counted on from where it starts, running on
// to the next row past column 80; cells beyond the page are not drawn.
struct LineEcho {
    int start_cell = 0;          // 0-based cell index of the line's first character
    std::size_t text_cells = 0;  // cells that have held typed text: blank once the text shrinks
    int saved_cell = -1;         // the cell under a caret past those cells, when one is saved
    std::array<uint8_t, kCellWidth_px * kCellHeight_px> saved_pixels{};
};

void cell_of(int cell, int& row, int& column) {
    row = cell / kTextColumns + 1;
    column = cell % kTextColumns + 1;
}

// False for a cell below the last row.
bool page_cell(int cell, int& row, int& column) {
    cell_of(cell, row, column);
    return row <= kTextRows;
}

// Copies the pixels of a cell to or from the echo's saved copy.
void copy_cell(Canvas& canvas, LineEcho& echo, int cell, bool to_page) {
    int row, column;
    page_cell(cell, row, column);
    int left = (column - 1) * kCellWidth_px, top = (row - 1) * kCellHeight_px;
    for (int dy = 0; dy < kCellHeight_px; ++dy)
        for (int dx = 0; dx < kCellWidth_px; ++dx) {
            uint8_t& page = canvas.pixels[static_cast<std::size_t>(top + dy) * kPageWidth_px +
                                          static_cast<std::size_t>(left + dx)];
            uint8_t& saved = echo.saved_pixels[static_cast<std::size_t>(dy * kCellWidth_px + dx)];
            if (to_page)
                page = saved;
            else
                saved = page;
        }
}

// The caret past the end of the text stands on a cell the line has not
// written: what was there (a label, say) comes back when the caret moves on.
void draw_line_cells(Canvas& canvas, LineEcho& echo, const std::string& text, std::size_t caret,
                     bool show_caret) {
    if (echo.saved_cell >= 0) copy_cell(canvas, echo, echo.saved_cell, true);
    echo.saved_cell = -1;
    echo.text_cells = std::max(echo.text_cells, text.size());
    int row, column;
    for (std::size_t i = 0; i < echo.text_cells; ++i) {
        if (!page_cell(echo.start_cell + static_cast<int>(i), row, column)) break;
        uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
        draw_cell(canvas, row, column, ch, canvas.text_colour);
    }
    int caret_cell = echo.start_cell + static_cast<int>(caret);
    if (!show_caret || !page_cell(caret_cell, row, column)) return;
    if (caret >= echo.text_cells) {
        echo.saved_cell = caret_cell;
        copy_cell(canvas, echo, caret_cell, false);
    }
    // An underline in the last two pixel rows of the caret's cell.
    int left = (column - 1) * kCellWidth_px, bottom = row * kCellHeight_px - 1;
    fill_page_rect(canvas, {left, bottom - 1, left + kCellWidth_px - 1, bottom},
                   canvas.text_colour);
}

bool is_extended(const std::string& key, int scan_code) {
    return key.size() == 2 && key[0] == '\0' && static_cast<uint8_t>(key[1]) == scan_code;
}

// Applies one key to the line; true when the key was Enter.
bool edit_line(const std::string& key, std::string& text, std::size_t& caret) {
    if (key.size() == 2 && key[0] == '\0') {
        if (is_extended(key, 75) && caret > 0) --caret;
        if (is_extended(key, 77) && caret < text.size()) ++caret;
        if (is_extended(key, 71)) caret = 0;
        if (is_extended(key, 79)) caret = text.size();
        if (is_extended(key, 83) && caret < text.size()) text.erase(caret, 1);
        return false;
    }
    if (key.size() != 1) return false;
    uint8_t c = static_cast<uint8_t>(key[0]);
    if (c == 13) return true;
    if (c == 8 && caret > 0) text.erase(--caret, 1);
    if (c == 27) text.clear(), caret = 0;
    if ((c >= 32 || c == 9) && text.size() < kMaxTypedLine) text.insert(caret++, 1, key[0]);
    return false;
}

std::string read_typed_line(Display& display) {
    Canvas& canvas = display.canvas;
    LineEcho echo{(canvas.cursor_row - 1) * kTextColumns + canvas.cursor_column - 1, 0};
    std::string text;
    std::size_t caret = 0;
    for (;;) {
        draw_line_cells(canvas, echo, text, caret, true);
        if (edit_line(wait_key(display), text, caret)) break;
    }
    draw_line_cells(canvas, echo, text, caret, false);
    // The text cursor stays on the row where the line ends.
    int end_cell =
        std::min(echo.start_cell + static_cast<int>(text.size()), kTextRows * kTextColumns - 1);
    cell_of(end_cell, canvas.cursor_row, canvas.cursor_column);
    if (end_cell > 0 && canvas.cursor_column == 1 && !text.empty()) {
        // Exactly at the end of a row: stay on it, after its last cell.
        canvas.cursor_row -= 1;
        canvas.cursor_column = kTextColumns + 1;
    }
    return text;
}

}  // namespace

void read_field_text(Display& display, std::string& field) {
    for (;;) {
        put_text(display.canvas, "? ");
        std::optional<std::string> item = split_field_item(read_typed_line(display));
        if (item) {
            field = *item;
            return;
        }
        new_line(display.canvas);
        write_line(display, "Redo from start");
    }
}
