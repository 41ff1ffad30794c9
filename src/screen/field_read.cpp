#include "screen/field_read.h"

#include <algorithm>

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
    int start_cell = 0;  // 0-based cell index of the line's first character
    std::size_t drawn_length = 0;
};

void cell_of(int cell, int& row, int& column) {
    row = cell / kTextColumns + 1;
    column = cell % kTextColumns + 1;
}

void draw_line_cells(Canvas& canvas, LineEcho& echo, const std::string& text, std::size_t caret,
                     bool show_caret) {
    std::size_t cells = std::max(echo.drawn_length, text.size() + 1);
    for (std::size_t i = 0; i < cells; ++i) {
        int row, column;
        cell_of(echo.start_cell + static_cast<int>(i), row, column);
        if (row > kTextRows) break;
        uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
        draw_cell(canvas, row, column, ch, canvas.text_colour);
        if (show_caret && i == caret) {
            // An underline in the last two pixel rows of the caret's cell.
            int left = (column - 1) * kCellWidth_px, bottom = row * kCellHeight_px - 1;
            fill_page_rect(canvas, {left, bottom - 1, left + kCellWidth_px - 1, bottom},
                           canvas.text_colour);
        }
    }
    echo.drawn_length = text.size() + 1;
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
