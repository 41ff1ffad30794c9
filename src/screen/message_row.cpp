#include "screen/message_row.h"

void show_message(Display& display, MessageRow& row, const std::string& message) {
    std::string line = message.substr(0, kMessage_cells);
    line.resize(kMessage_cells, ' ');
    write_line_at(display, kMessageRow, 1, line);
    row.shown = !message.empty();
}

void blank_message(Display& display, MessageRow& row) {
    if (row.shown) show_message(display, row, {});
}
