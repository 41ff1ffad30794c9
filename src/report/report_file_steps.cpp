#include "report/report_file_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

void lock_whole_file(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool name_leads_to(const std::string& name, int fd) {
    struct stat by_name {};
    struct stat held {};
    return ::stat(name.c_str(), &by_name) == 0 && ::fstat(fd, &held) == 0 &&
           by_name.st_dev == held.st_dev && by_name.st_ino == held.st_ino;
}

bool read_exactly(int fd, char* data, off_t length, off_t offset, int& error_number) {
    for (off_t done = 0; done < length;) {
        ssize_t n = ::pread(fd, data + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_number = n < 0 ? errno : EIO;  // the file shrank under us
            return false;
        }
        done += n;
    }
    return true;
}

bool write_all(int fd, const std::string& text, bool at_end, off_t offset, int& error_number) {
    for (std::size_t done = 0; done < text.size();) {
        const char* rest = text.data() + done;
        const std::size_t rest_length = text.size() - done;
        ssize_t n = at_end ? ::write(fd, rest, rest_length)
                           : ::pwrite(fd, rest, rest_length, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_number = n < 0 ? errno : ENOSPC;  // no progress at all: no room left
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool sync_file(int fd, int& error_number) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        error_number = errno;
        return false;
    }
    return true;
}

bool sync_folder_of(const std::string& name, int& error_number) {
    std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_number = errno;
        return false;
    }
    bool synced = sync_file(fd, error_number) || error_number == EINVAL;  // not supported there
    ::close(fd);
    return synced;
}
