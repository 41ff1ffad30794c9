#include "screen/message_row.h"

void show_message(Display& display, const std::string& message) {
    std::string line = message.substr(0, kMessage_cells);
    line.resize(kMessage_cells, ' ');
    write_line_at(display, kMessageRow, 1, line);
}
