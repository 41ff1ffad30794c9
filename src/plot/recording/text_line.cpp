#include "plot/recording/text_line.h"

namespace {

constexpr StopBytes kLineStops = stop_bytes("\r\n");

}  // namespace

LineRead read_text_line(RecordingStream& stream, std::string& line) {
    line.clear();
    if (peek_byte(stream) == kEndOfData) return LineRead::ended;
    // take_until passes over the rest of a line longer than it keeps.
    take_until(stream, kLineStops, &line, kMaxKeptText_chars);
    take_line_end(stream);
    return line.size() >= kMaxKeptText_chars ? LineRead::cut : LineRead::whole;
}

void drop_byte_order_mark(std::string& line) {
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
}
