// The environmental data centre's netCDF files of X-ray flux: the newer
// satellites' 1-minute averages (sci_xrsf-l2-avg1m_gNN_...: "xrsa_flux",
// "xrsb_flux", "xrsa_flag", "xrsb_flag") and the reprocessed older
// satellites' (GOES 13-15) science files, whose 1-minute averages name their
// flags "xrsa_flags", "xrsb_flags" and whose 2-second irradiances
// (sci_gxrs-l2-irrad_gNN_...) name them "a_flux", "b_flux", "a_flags",
// "b_flags". All count "time" in seconds since 2000-01-01 12:00:00 UTC, as the
// variable's "units" attribute says.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "xray/netcdf_reader_client.h"
#include "xray/xray_flux.h"

// Whether the opening bytes are a netCDF file's: the classic formats' magic
// (CDF 1, 2 or 5) or HDF5's, which netCDF-4 files are.
bool sniffs_as_netcdf(std::string_view opening);

// Reads the file held in memory, in a locked-down child of the netCDF reader
// process (xray/netcdf_reader_client.h), which gets the bytes alone: the
// time, both bands where the file has them, and their quality flags, of
// which only 0 (good) is kept; the flux's fill value and values that are no
// possible flux are missing. The satellite comes from the global attribute
// "platform" (or "id"), else from `name` (the file name's "_gNN_"); no name
// ever reaches libnetcdf, which would fetch one that looks like a URL over
// the network. A container libnetcdf cannot open, or without a time and a
// flux variable of one value per time, is `broken`; a read that crashed,
// took too long, was too large or asked for another file is `refused`;
// without the reader process or its module the outcome is `cannot_open`, and
// the reason says that netCDF support is not installed. Never throws.
XrayRead read_netcdf(std::string_view bytes, std::string_view name);

// The same for the file whose `size` bytes `fd` holds, keeping the part
// `keep` of its series (all of it when none).
XrayRead read_netcdf_file(int fd, std::uint64_t size, std::string_view name,
                          const std::optional<XraySpan>& keep);
