// sid-analysis-netcdf-reader: the program's netCDF reader process. The
// program starts it (fork and exec, sound from any thread) on its first
// netCDF file and keeps it for the run; it loads the netCDF module once,
// then forks one locked-down child for each file (reader_server.h). Its
// socket to the program is descriptor 3; it is not meant to be run by hand.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_module.h"
#include "netcdf_reader/reader_server.h"
#include "xray/netcdf_module.h"
#include "xray/netcdf_reader_protocol.h"

namespace {

ReadNetcdfFunction open_module(std::string& why_not) {
    void* handle = open_program_module(kNetcdfModuleFile, why_not);
    if (!handle) return nullptr;
    auto read = reinterpret_cast<ReadNetcdfFunction>(::dlsym(handle, kReadNetcdfSymbol));
    if (!read) why_not = ::dlerror();
    return read;
}

// The libraries set themselves up on their first file (libnetcdf reads its
// settings files, HDF5 its own state). Two openings of the program's own
// few bytes do that here, once, so that each child starts set up and never
// needs a file of its own.
void set_up_libraries(ReadNetcdfFunction read) {
    for (const char* opening : {"CDF\x01", "\x89HDF\r\n\x1a\n"}) {
        std::vector<char> memory(64 + kNetcdfPadding_bytes, '\0');
        const std::string magic(opening);
        std::copy(magic.begin(), magic.end(), memory.begin());
        XrayRead ignored;
        read(memory.data(), 64, memory.size(), ignored);
    }
}

void say(const std::string& message) {
    const std::string text = message.substr(0, kReadyMessage_bytes);
    ::send(kReaderSocketFd, text.data(), text.size(), MSG_NOSIGNAL);
}

}  // namespace

int main() {
    // Nothing the program held but the socket is ours.
    ::close_range(kReaderSocketFd + 1, ~0u, 0);
    std::string why_not;
    ReadNetcdfFunction read = open_module(why_not);
    if (!read) {
        say("N" + why_not);
        return 0;
    }
    set_up_libraries(read);
    say("R");
    serve_reads(kReaderSocketFd, read);
    return 0;
}
