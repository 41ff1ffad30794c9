// The netCDF reader is a module of its own (sid-analysis-netcdf.so) that
// only the netCDF reader process (sid-analysis-netcdf-reader) opens, with
// dlopen, so that libnetcdf and the HDF5, compression and network libraries
// it brings are never loaded into the program itself. This header is the
// whole interface between the two; it names no netCDF type.
#pragma once

#include <cstddef>

#include "xray/xray_flux.h"

// The module's one exported function: reads the netCDF file held in the
// first `size` of the `memory_size` bytes at `memory` (the rest are zero)
// into `read` (a fresh XrayRead). The memory is the caller's own copy, which
// the library may keep using, and writing to, while it reads. The satellite
// is left empty when the file's attributes do not name it.
using ReadNetcdfFunction = void (*)(char* memory, std::size_t size, std::size_t memory_size,
                                    XrayRead& read);

// The module's file, and the name under which it exports its ReadNetcdfFunction.
constexpr const char* kNetcdfModuleFile = "sid-analysis-netcdf.so";
constexpr const char* kReadNetcdfSymbol = "sid_read_netcdf";

// How many zero bytes the caller leaves after a file's bytes: libnetcdf's
// in-memory reader of the classic formats reads the header in a block longer
// than a small file.
constexpr std::size_t kNetcdfPadding_bytes = 4096;
