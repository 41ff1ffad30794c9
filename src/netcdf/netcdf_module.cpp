#include "xray/netcdf_module.h"

#include <type_traits>

#include "netcdf/netcdf_contents.h"

// Everything else in the module is hidden (built with hidden visibility, the
// core's routines it uses linked in privately): this is its only symbol.
extern "C" __attribute__((visibility("default"))) void sid_read_netcdf(char* memory,
                                                                       std::size_t size,
                                                                       std::size_t memory_size,
                                                                       XrayRead& read) {
    read = read_netcdf_contents(memory, size, memory_size);
}

// The exported function has the type the program expects.
static_assert(std::is_same_v<decltype(&sid_read_netcdf), ReadNetcdfFunction>);
