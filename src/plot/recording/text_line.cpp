#include "plot/recording/text_line.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr StopBytes kLineStops = stop_bytes("\r\n");

// The line at the stream's position when it and its line end lie whole in
// the buffer: found with memchr, much quicker than a search for either of
// two bytes, since nearly every line ends with an LF (a CR before it is
// looked for in the line alone). Nothing when the line goes on past the
// buffer or holds a lone CR before its LF.
std::optional<std::string_view> buffered_line(RecordingStream& stream) {
    const char* start = reinterpret_cast<const char*>(&stream.buffer[stream.next]);
    std::size_t size = std::min(buffered_bytes(stream), kMaxKeptText_chars);
    const void* lf = std::memchr(start, '\n', size);
    if (!lf) return std::nullopt;
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    const void* cr = std::memchr(start, '\r', length);
    if (cr && static_cast<const char*>(cr) != start + length - 1) return std::nullopt;
    stream.next += length + 1;
    return std::string_view(start, cr ? length - 1 : length);
}

}  // namespace

LineRead read_text_line(RecordingStream& stream, std::string& spill, std::string_view& line) {
    line = {};
    if (peek_byte(stream) == kEndOfData) return LineRead::ended;
    if (std::optional<std::string_view> whole = buffered_line(stream)) {
        line = *whole;
        return LineRead::whole;
    }
    int stop = kEndOfData;
    // The rest of a line longer than it keeps is passed over.
    line = take_text_until(stream, kLineStops, kMaxKeptText_chars, spill, stop);
    // A CR at the end of the buffer: looking for its LF reads the next block
    // over the line, which must be kept first.
    if (stop == '\r' && buffered_bytes(stream) <= 1 && line.data() != spill.data()) {
        spill.assign(line);
        line = spill;
    }
    take_line_end(stream);
    return line.size() >= kMaxKeptText_chars ? LineRead::cut : LineRead::whole;
}

void drop_byte_order_mark(std::string_view& line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
}
