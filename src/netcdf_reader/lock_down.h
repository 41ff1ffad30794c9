// The lock-down of the process that reads one netCDF file: once it holds the
// file's bytes, and before the library sees them, it gives up what a file
// made to break the library could use. It keeps its own descriptors and its
// memory; it can open no file (a refused open is answered as a failure, so
// the library goes on, and noted), start no process, reach no network and
// signal no other process; its address space, processor time and files'
// sizes are limited; it leaves no core file.
#pragma once

#include <cstdint>
#include <string>

#include "xray/netcdf_reader_protocol.h"

// Locks the calling process down for good: the limits, then Landlock where
// the kernel has it (no file system access at all), then a seccomp filter
// that allows only the calls a read from memory makes. Empty when locked
// down; else why not, and then the process must not read the file. The
// process must be single-threaded.
std::string lock_down_reading_process(const NetcdfReadLimits& limits);

// Whether the process asked to open a file since it was locked down, other
// than the in-memory file's own label that the library tries first; the
// file's name (its first 120 bytes) in `name`.
bool asked_for_another_file(std::string& name);
