// Reading one typed field: the "? " question, an editable line, and the
// choice of the one item of that line that the field keeps.
#pragma once

#include <optional>
#include <string>

#include "screen/display.h"

constexpr std::size_t kMaxTypedLine = 255;

// The item of a typed line: leading spaces, tabs and line feeds skipped; a
// text in double quotes ends at the closing quote (quotes not kept), any
// other at the first comma or the line end, trailing spaces removed. Nothing
// is returned when anything but spaces follows the item (a comma outside
// quotes, text after the closing quote): the line cannot be split.
std::optional<std::string> split_field_item(const std::string& line);

// Writes "? " at the text cursor, reads one line (Enter ends it; Backspace,
// Del, Left, Right, Home and End edit it, Esc empties it; at most 255
// characters), echoing it in the text colour, and stores its item in the
// field. A line that cannot be split is answered on the rows below with
// "Redo from start" and asked for again there. The cursor is left on the row
// where the accepted line ends. Returns the number of cells, from the
// cursor's first place, that the question and the first line's echo ever
// covered (a long line runs on past the field, and on to the next rows past
// column 80). The first line starts out holding `offered` (a remembered
// answer), the caret after it: Enter takes it, a character typed first
// replaces it (the same keys give the same answer with or without an offer),
// and an editing key first (Backspace, Del, Insert, an arrow, Home, End)
// edits it; Esc empties it. Throws SessionClosed when the session ends.
std::size_t read_field_text(Display& display, std::string& field, const std::string& offered = {});

// Draws at the text cursor what the question and its echo leave on the page
// once the line was typed and Enter pressed ("? " and the line), for a page
// drawn from answers that were not typed (the batch picture).
void show_answered_line(Display& display, const std::string& line);
