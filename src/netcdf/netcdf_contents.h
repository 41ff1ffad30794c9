// The netCDF module's reader: the X-ray flux of a netCDF file held in memory,
// read through libnetcdf (the only code of the program that sees it). It runs
// in the reader process's locked-down child alone.
#pragma once

#include <cstddef>

#include "xray/xray_flux.h"

// Reads the file in the first `size` of the `memory_size` bytes at `memory`
// (the rest zero, for the classic formats' reader), which libnetcdf may keep
// and write to: the time, both bands where the file has them, and their
// quality flags, of which only 0 (good) is kept; the flux's fill value and
// values that are no possible flux (is_possible_flux) are missing. The
// satellite comes from the global attribute "platform" (or "id"); empty when
// none names one. A container libnetcdf cannot open, or without a time and a
// flux variable of one value per time, is `broken`; a time axis longer than
// a file of its size holds (a day at one second and one time per byte of the
// file, at most 6 million) is `refused` as too large, before it is read.
// Never throws.
XrayRead read_netcdf_contents(char* memory, std::size_t size, std::size_t memory_size);
