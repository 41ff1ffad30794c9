/*
 * Moves a regular file through one fixed buffer. open_recording checks the file and sizes the
 * buffer, and each refill overwrites the buffer with the next block. The scanning functions work
 * between next and filled and reach new blocks through peek_byte, which refills only when the
 * buffer is used up. Once ended is set, no byte is given until rewind_recording clears it.
 */
#include "plot/recording/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

RecordingStream::~RecordingStream() {
    if (fd >= 0) ::close(fd);
}

std::optional<OpenFailure> open_recording(RecordingStream& stream, const std::string& file_name) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; it has
    // no effect on the regular files that we go on to read.
    int fd = ::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OpenFailure{errno, false};
    struct stat info {};
    // Each failure is built before close runs, since close may overwrite errno.
    std::optional<OpenFailure> failure;
    if (::fstat(fd, &info) != 0)
        failure = OpenFailure{errno, false};
    else if (S_ISDIR(info.st_mode))
        failure = OpenFailure{EISDIR, false};
    else if (!S_ISREG(info.st_mode))
        failure = OpenFailure{0, true};
    if (failure) {
        ::close(fd);
        return failure;
    }
    // Stored before the buffer is allocated, so the destructor closes the descriptor if resize
    // throws.
    stream.fd = fd;
    stream.buffer.resize(kRecordingBuffer_bytes);
    return std::nullopt;
}

bool rewind_recording(RecordingStream& stream) {
    // An empty buffer makes the next peek_byte read from the file again instead of serving bytes
    // of the old position.
    stream.next = stream.filled = 0;
    stream.ended = false;
    stream.read_error = 0;
    if (::lseek(stream.fd, 0, SEEK_SET) == 0) return true;
    stream.read_error = errno;
    stream.ended = true;
    return false;
}

bool refill_recording_buffer(RecordingStream& stream) {
    if (stream.ended || stream.fd < 0) {
        stream.ended = true;
        return false;
    }
    for (;;) {
        ssize_t got = ::read(stream.fd, stream.buffer.data(), stream.buffer.size());
        if (got > 0) {
            stream.next = 0;
            stream.filled = static_cast<std::size_t>(got);
            return true;
        }
        // A signal that interrupts read is not the end of the data. A result of 0 is, and leaves
        // read_error at 0.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) stream.read_error = errno;
        stream.ended = true;
        return false;
    }
}

int take_until(RecordingStream& stream, const StopBytes& stops, std::string* text,
               std::size_t max_chars) {
    for (;;) {
        if (stream.ended) return kEndOfData;
        std::size_t start = stream.next;
        while (stream.next < stream.filled && !stops[stream.buffer[stream.next]]) ++stream.next;
        // The size test also keeps the subtraction below from wrapping round.
        if (text && text->size() < max_chars) {
            std::size_t count = std::min(stream.next - start, max_chars - text->size());
            text->append(reinterpret_cast<const char*>(stream.buffer.data() + start), count);
        }
        // peek_byte refills the buffer, passes over NULs and ends at Ctrl+Z.
        int byte = peek_byte(stream);
        // Any other byte means that the scan halted at the buffer's end or at a NUL, so the same
        // text goes on: "12", NUL, "3" gives "123".
        if (byte == kEndOfData || stops[static_cast<std::size_t>(byte)]) return byte;
    }
}

bool take_line_end(RecordingStream& stream) {
    int byte = peek_byte(stream);
    if (byte == '\n') {
        take_byte(stream);
        return true;
    }
    if (byte != '\r') return false;
    take_byte(stream);
    // This peek may refill the buffer, so a CR LF split between two blocks is still one line end.
    if (peek_byte(stream) == '\n') take_byte(stream);
    return true;
}
