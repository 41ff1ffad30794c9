#include "screen/field_read.h"

#include <algorithm>
#include <array>

#include "common/key_codes.h"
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
    CellPixels saved_pixels{};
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

// The caret past the end of the text stands on a cell the line has not
// written: what was there (a label, say) comes back when the caret moves on.
void draw_line_cells(Canvas& canvas, LineEcho& echo, const std::string& text, std::size_t caret,
                     bool show_caret) {
    int row, column;
    if (echo.saved_cell >= 0 && page_cell(echo.saved_cell, row, column))
        restore_cell(canvas, row, column, echo.saved_pixels);
    echo.saved_cell = -1;
    echo.text_cells = std::max(echo.text_cells, text.size());
    for (std::size_t i = 0; i < echo.text_cells; ++i) {
        if (!page_cell(echo.start_cell + static_cast<int>(i), row, column)) break;
        uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
        draw_cell(canvas, row, column, ch, canvas.text_colour);
    }
    int caret_cell = echo.start_cell + static_cast<int>(caret);
    if (!show_caret || !page_cell(caret_cell, row, column)) return;
    if (caret >= echo.text_cells) {
        echo.saved_cell = caret_cell;
        echo.saved_pixels = save_cell(canvas, row, column);
    }
    // An underline in the last two pixel rows of the caret's cell.
    int left = (column - 1) * kCellWidth_px, bottom = row * kCellHeight_px - 1;
    fill_page_rect(canvas, {left, bottom - 1, left + kCellWidth_px - 1, bottom},
                   canvas.text_colour);
}

// A key that puts its character into the line.
bool is_typed_character(const std::string& key) {
    if (key.size() != 1) return false;
    return static_cast<uint8_t>(key[0]) >= 32 || key[0] == key_char::tab;
}

// A key that edits the line or ends it without typing into it: Enter, Esc,
// Backspace, and the arrows, Home, End, Delete and Insert.
bool is_editing_key(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0')
        return is_extended_key(key, scan_code::left) || is_extended_key(key, scan_code::right) ||
               is_extended_key(key, scan_code::home) || is_extended_key(key, scan_code::end) ||
               is_extended_key(key, scan_code::del) || is_extended_key(key, scan_code::insert);
    return key.size() == 1 && (key[0] == key_char::enter || key[0] == key_char::escape ||
                               key[0] == key_char::backspace);
}

// Applies one key to the line; true when the key was Enter.
bool edit_line(const std::string& key, std::string& text, std::size_t& caret) {
    if (key.size() == 2 && key[0] == '\0') {
        if (is_extended_key(key, scan_code::left) && caret > 0) --caret;
        if (is_extended_key(key, scan_code::right) && caret < text.size()) ++caret;
        if (is_extended_key(key, scan_code::home)) caret = 0;
        if (is_extended_key(key, scan_code::end)) caret = text.size();
        if (is_extended_key(key, scan_code::del) && caret < text.size()) text.erase(caret, 1);
        return false;
    }
    if (key.size() != 1) return false;
    char c = key[0];
    if (c == key_char::enter) return true;
    if (c == key_char::backspace && caret > 0) text.erase(--caret, 1);
    if (c == key_char::escape) text.clear(), caret = 0;
    if (is_typed_character(key) && text.size() < kMaxTypedLine) text.insert(caret++, 1, c);
    return false;
}

// Reads one line; `cells` gets the number of cells its echo ever held.
// The line starts as `offered`, the caret after it. A character typed first
// replaces the offer, as typing over a question's default does, so that the
// same keys give the same answer whatever was offered; Enter first takes it,
// and an editing key first makes it text to edit. Keys that do nothing in
// the line leave the offer as it is.
std::string read_typed_line(Display& display, std::size_t& cells, const std::string& offered) {
    Canvas& canvas = display.canvas;
    LineEcho echo{(canvas.cursor_row - 1) * kTextColumns + canvas.cursor_column - 1, 0};
    std::string text = offered.substr(0, kMaxTypedLine);
    std::size_t caret = text.size();
    bool offer_standing = !text.empty();
    for (;;) {
        draw_line_cells(canvas, echo, text, caret, true);
        std::string key = wait_key(display);
        if (offer_standing && is_typed_character(key)) text.clear(), caret = 0;
        if (is_typed_character(key) || is_editing_key(key)) offer_standing = false;
        if (edit_line(key, text, caret)) break;
    }
    draw_line_cells(canvas, echo, text, caret, false);
    cells = echo.text_cells;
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

std::size_t read_field_text(Display& display, std::string& field, const std::string& offered) {
    std::size_t first_cells = 0;
    for (bool first = true;; first = false) {
        put_text(display.canvas, "? ");
        std::size_t cells = 0;
        std::optional<std::string> item =
            split_field_item(read_typed_line(display, cells, first ? offered : std::string()));
        if (first) first_cells = 2 + cells;
        if (item) {
            field = *item;
            return first_cells;
        }
        new_line(display.canvas);
        write_line(display, "Redo from start");
    }
}

void show_answered_line(Display& display, const std::string& line) {
    put_text(display.canvas, "? ");
    Canvas& canvas = display.canvas;
    LineEcho echo{(canvas.cursor_row - 1) * kTextColumns + canvas.cursor_column - 1, 0};
    draw_line_cells(canvas, echo, line, line.size(), false);
}
