// Row 24, the message row: one line that says what a command did or why it
// could not.
#pragma once

#include <string>

#include "screen/display.h"

constexpr int kMessageRow = 24;
constexpr int kMessage_cells = 80;

// Writes the message at row 24, column 1, cut to 80 cells and padded with
// blanks so that no earlier message shows behind it.
void show_message(Display& display, const std::string& message);
