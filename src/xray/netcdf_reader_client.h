// The program's side of the netCDF reader process: every netCDF file is read
// in a child of that process, locked down before the library sees a byte,
// never in the program itself, so that a file made to break the library can
// crash, hang or bloat only that child. The program starts the reader
// process on its first netCDF file, with fork and exec (posix_spawn), which
// is sound from any thread, and keeps it for the run; the process loads the
// netCDF module once and forks a child for each file.
#pragma once

#include <cstdint>
#include <optional>

#include "xray/netcdf_reader_protocol.h"
#include "xray/xray_flux.h"

// A part of a series: from `begin_s` (included) to `end_s` (excluded).
struct XraySpan {
    double begin_s = 0.0;
    double end_s = 0.0;
};

// Reads the netCDF file whose `size` bytes descriptor `fd` holds (read-only;
// the child gets the descriptor, never a name) and keeps the part `keep` of
// its series, or all of it. The values are checked again here: times in
// order and each once, each band a possible flux or NaN. A child that
// crashes, overruns its limits (netcdf_read_limits_for) or is refused gives
// `refused` and the reason ("it crashed the reader (Segmentation fault)",
// "it took too long", "it is too large: ...", "it refers to another file,
// ..."); without the reader process or its module the outcome is
// `cannot_open`, "cannot be read: netCDF support is not installed: ...". At
// most two files are read at once (each child's memory is its own); a
// caller waits its turn. Never throws.
XrayRead read_netcdf_contained(int fd, std::uint64_t size, const std::optional<XraySpan>& keep);

// The limits every later read gets instead of those of its size, for the
// fuzzer and the tests of the limits; nothing gives back those of the size.
void set_netcdf_read_limits(const std::optional<NetcdfReadLimits>& limits);
