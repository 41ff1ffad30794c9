// The reader process's loop: it takes the program's requests from its socket,
// forks a child for each (reading_child.h), kills a child that overruns its
// time on the clock, and tells the program how each child ended. It reads no
// byte of any file itself. It is single-threaded, so each fork is sound, and
// the children start with the netCDF module loaded.
#pragma once

#include "xray/netcdf_module.h"

// Serves requests on `socket_fd` until the program closes its end (or goes
// away), then kills the children still running and returns.
void serve_reads(int socket_fd, ReadNetcdfFunction read_netcdf);
