#include "xray/netcdf_format.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "xray/netcdf_time.h"

namespace {

// The satellite of a file whose attributes name none: its name's "_gNN_".
void name_satellite(XrayRead& read, std::string_view name) {
    if (read.outcome != XrayOutcome::read || !read.flux.satellite.empty()) return;
    if (std::optional<int> number = satellite_number_in(name))
        read.flux.satellite = satellite_name(*number);
    else
        read.flux.satellite = "GOES";
}

// The bytes in a sealed file of memory, whose descriptor the reader's child
// can be given in place of a file's.
int memory_file_of(std::string_view bytes) {
    const int fd = ::memfd_create("sid-analysis-netcdf", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

}  // namespace

bool sniffs_as_netcdf(std::string_view opening) {
    for (std::string_view magic :
         {std::string_view("CDF\x01", 4), std::string_view("CDF\x02", 4),
          std::string_view("CDF\x05", 4), std::string_view("\x89HDF\r\n\x1a\n", 8)})
        if (opening.substr(0, magic.size()) == magic) return true;
    return false;
}

XrayRead read_netcdf(std::string_view bytes, std::string_view name) {
    const int fd = memory_file_of(bytes);
    if (fd < 0) {
        XrayRead read;
        read.outcome = XrayOutcome::cannot_open;
        read.reason = std::string("cannot be read: ") + std::strerror(errno);
        return read;
    }
    XrayRead read = read_netcdf_file(fd, bytes.size(), name, std::nullopt);
    ::close(fd);
    return read;
}

XrayRead read_netcdf_file(int fd, std::uint64_t size, std::string_view name,
                          const std::optional<XraySpan>& keep) {
    XrayRead read = read_netcdf_contained(fd, size, keep);
    name_satellite(read, name);
    return read;
}
