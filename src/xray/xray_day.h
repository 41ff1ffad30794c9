// The day's X-ray flux from the files kept beside the recording or in the
// current folder, found by the names their sources give them, or from one
// file the user names. Only local files are read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xray/netcdf_reader_client.h"
#include "xray/xray_flux.h"
#include "xray/xray_time.h"

struct XrayDay {
    XrayDate date;
    XrayFlux flux;               // the samples of the UTC day alone; empty when none
    std::filesystem::path file;  // the file they came from; empty when none
    XrayReadCounts counts;       // what reading that (whole) file left out
    std::string problem;         // when none: why, naming the first file passed over
    // A netCDF file passed over whose read failed as no file of its kind
    // should (it crashed the reader, took too long, was too large or
    // referred to another file), said once in the run: the first search to
    // meet it says so here, later ones pass over it without reading it.
    std::string notice;
};

// The bytes of a file read through the format table; `cannot_open` when the
// file is not a regular file that can be read (a named pipe is not waited
// for), or is larger than any flux file: 1 GB for a netCDF file, whose bytes
// the program never holds (xray/netcdf_format.h), 256 MB for a list, which
// it reads whole. A netCDF file whose read failed in this run is not read
// again while unchanged: the same failure is given (xray/refused_files.h).
// Only the part `keep` of a netCDF file's series is kept, when given.
// Never throws.
XrayRead read_xray_file(const std::filesystem::path& file,
                        const std::optional<XraySpan>& keep = std::nullopt);

// Looks in each folder in turn (the same folder once) for the date's files,
// kind by kind in the order of XrayFileKind, and takes the first file that
// can be read and holds a value on the date; of the JSON lists the one with
// the most values on the date. A file that cannot be read, or holds nothing
// of the day, is passed over and named in `problem`. Never throws.
XrayDay find_xray_day(const XrayDate& date, const std::vector<std::filesystem::path>& folders);

// The date's flux from the one named file, whatever its name. Never throws.
XrayDay read_xray_day(const XrayDate& date, const std::filesystem::path& file);
