// Sequential reading of a recording file: its bytes one at a time through a
// fixed buffer, with NUL bytes dropped and the data ending at the physical end
// of the file or at the first Ctrl+Z, whichever comes first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kEndOfData = -1;

// A line or field is read up to this many characters; the rest of it, up to
// its end, is passed over unread. This bounds the memory a load needs
// whatever the file holds (a file without line ends is one line).
constexpr std::size_t kMaxKeptText_chars = 4096;
constexpr std::size_t kRecordingBuffer_bytes = 64 * 1024;

// One open recording file. It owns its file descriptor and closes it when it
// goes; it cannot be copied.
struct RecordingStream {
    int fd = -1;
    std::vector<unsigned char> buffer;
    std::size_t next = 0;    // index in buffer of the next byte
    std::size_t filled = 0;  // bytes of buffer that hold data
    bool ended = false;      // the data have ended; no byte is read any more
    int read_error = 0;      // errno of a failed read (the data ended there), 0 when none

    RecordingStream() = default;
    RecordingStream(const RecordingStream&) = delete;
    RecordingStream& operator=(const RecordingStream&) = delete;
    ~RecordingStream();
};

// Why a name does not open as a recording.
struct OpenFailure {
    int error_number = 0;      // the system's reason, EISDIR for a folder; 0 with not_regular
    bool not_regular = false;  // it opened, but is a device, a pipe or a socket
};

// Opens the named file for reading, the name taken as typed (a path relative
// to the current directory). Only a regular file is opened: a folder, a
// device or a pipe could never end or would block, so it counts as a file that
// cannot be opened. Nothing when it opened; otherwise why not, with the
// stream left closed.
std::optional<OpenFailure> open_recording(RecordingStream& stream, const std::string& file_name);

// Goes back to the start of the file, so that a second pass reads the same
// data through the same descriptor (the file cannot be swapped in between).
// False, with the data ended and read_error set, when the seek fails.
bool rewind_recording(RecordingStream& stream);

// Fills the buffer with the next block of the file. False, with the data
// ended, at the end of the file or when the read fails (read_error says why).
bool refill_recording_buffer(RecordingStream& stream);

// The next byte of the data without taking it, or kEndOfData once the data
// have ended. NUL bytes are passed over as if they were not in the file.
inline int peek_byte(RecordingStream& stream) {
    for (;;) {
        if (stream.ended) return kEndOfData;
        if (stream.next == stream.filled && !refill_recording_buffer(stream)) return kEndOfData;
        unsigned char byte = stream.buffer[stream.next];
        if (byte == 0) {
            ++stream.next;
            continue;
        }
        if (byte == 26) {  // Ctrl+Z: nothing after it is data
            stream.ended = true;
            return kEndOfData;
        }
        return byte;
    }
}

// Takes the byte that peek_byte has just shown; only valid after a peek_byte
// that returned a byte.
inline void take_byte(RecordingStream& stream) {
    ++stream.next;
}

// Takes the space characters (code 32 only) at the data's position.
inline void skip_spaces(RecordingStream& stream) {
    while (peek_byte(stream) == ' ') take_byte(stream);
}

// A set of byte values, marked true, at which take_until stops.
using StopBytes = std::array<bool, 256>;

// The stop set of the given characters (NUL and Ctrl+Z are added: the
// buffered scan must leave them to peek_byte).
constexpr StopBytes stop_bytes(std::string_view characters) {
    StopBytes stops{};
    stops[0] = stops[26] = true;
    for (char c : characters) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}

// Takes the bytes of the data up to the next one in `stops`, which is not
// taken, or up to the end of the data. When `text` is given, the bytes taken
// are appended to it while it is shorter than max_chars. Returns that next
// byte, or kEndOfData. A fast scan over the buffer: the readers' hot path.
int take_until(RecordingStream& stream, const StopBytes& stops, std::string* text,
               std::size_t max_chars);

// Takes one line end when the data stand at one: CR LF, a lone CR or a lone
// LF all end a line. True when a line end was taken.
bool take_line_end(RecordingStream& stream);
