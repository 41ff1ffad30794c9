#include "report/failure_reason.h"

#include <cerrno>
#include <cstring>

std::string failure_reason_of(int error_number) {
    switch (error_number) {
        case EACCES:
        case EPERM:
        case EROFS: return "Permission denied";
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
        case ELOOP: return "Path/File access error";
        case ENOENT:
        case ENOTDIR: return "Path not found";
        case ENOSPC:
        case EDQUOT: return "Disk full";
        default: return std::strerror(error_number);
    }
}
