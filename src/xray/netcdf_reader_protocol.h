// The messages between the program and its netCDF reader process
// (sid-analysis-netcdf-reader): a request names no file, it carries a
// descriptor of the file's bytes and one of the socket the answer goes to;
// the answer is the read's result, in pieces, from the process that read it,
// and how that process ended, from the reader process that ran it. The
// program trusts nothing of a result but its shape: each piece is checked
// as it is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xray/xray_flux.h"

// The reader process's file, looked for where the program's modules are.
constexpr const char* kNetcdfReaderFile = "sid-analysis-netcdf-reader";

// The reader process's socket to the program, as it finds it when started.
constexpr int kReaderSocketFd = 3;

// What one read may take. The memory is address space on top of what the
// reading process holds once it has the file's bytes mapped.
struct NetcdfReadLimits {
    std::uint64_t memory_bytes = 0;
    std::uint32_t cpu_s = 0;    // processor time, whole seconds (the kernel's unit)
    std::uint32_t wall_ms = 0;  // time on the clock from the start of the read
};

// The limits for a file of `size` bytes: 256 MB and 16 times the file's size
// of memory, at most 1 GB; 2 s and 1 s for each 4 MB of processor time, at
// most 120 s; twice that and 5 s on the clock.
NetcdfReadLimits netcdf_read_limits_for(std::uint64_t size);

// A request: one message on the reader's socket, with two descriptors, the
// file's bytes (read-only) and the answer's socket.
constexpr std::uint32_t kRequestMagic = 0x53494452;  // "SIDR"
struct NetcdfReadRequest {
    std::uint32_t magic = kRequestMagic;
    NetcdfReadLimits limits;
    // The part of the series to send back: all of it when not `keep_span`.
    std::uint8_t keep_span = 0;
    double keep_begin_s = 0.0;
    double keep_end_s = 0.0;
};

// The first byte of each message on the answer's socket.
enum class ReplyTag : char {
    result_piece = 'D',  // a piece of the encoded result, from the reading process
    result_end = 'E',    // the result is whole
    status = 'S',        // how the reading process ended, from the reader process
};

// How the reading process ended, as the reader process saw it.
enum class ReadEnd : std::uint8_t {
    exited,       // `detail` is the exit status
    killed,       // `detail` is the signal
    out_of_time,  // killed for its time on the clock, or its processor time (`detail` 1)
    not_started,  // no process could be made for it (`detail` is errno)
};
struct ReadStatus {
    ReadEnd end = ReadEnd::not_started;
    std::int32_t detail = 0;
};

// The largest message on the answer's socket (the tag and a piece).
constexpr std::size_t kReplyMessage_bytes = 32 * 1024;

// The reader process's first message on its socket: whether it is ready,
// or why not (its netCDF module cannot be opened).
constexpr std::size_t kReadyMessage_bytes = 1024;

// The result as bytes, and back. Decoding checks every length against what is
// left and against `largest_sample_count`, and every enum against its values;
// nothing when the bytes are not a whole result.
std::string encode_xray_read(const XrayRead& read);
std::optional<XrayRead> decode_xray_read(std::string_view bytes, std::size_t largest_sample_count);

// The longest text of a decoded result (a reason, a satellite); longer ones are cut.
constexpr std::size_t kLongestResultText = 300;
