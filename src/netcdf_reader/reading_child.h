// The child that the reader process forks for one request: it maps the
// file's bytes, locks itself down (lock_down.h), reads them through the
// netCDF module and sends the result back in pieces. Whatever the file does
// to the library, it is this process that crashes, spins or runs out of
// memory, and the reader process that tells the program how it ended.
#pragma once

#include "xray/netcdf_module.h"
#include "xray/netcdf_reader_protocol.h"

// Runs the read and ends the process. `data_fd` holds the file's bytes,
// `reply_fd` is the answer's socket; every other descriptor is closed first.
// A process that cannot be locked down answers so, without reading.
[[noreturn]] void run_reading_child(int data_fd, int reply_fd, const NetcdfReadRequest& request,
                                    ReadNetcdfFunction read_netcdf);
