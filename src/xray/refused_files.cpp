#include "xray/refused_files.h"

#include <map>
#include <mutex>
#include <tuple>

namespace {

// A file as it is: a change of its bytes changes its size, modification or
// status-change time.
using FileIdentity = std::tuple<dev_t, ino_t, off_t, long, long, long, long>;

FileIdentity identity_of(const struct stat& status) {
    return {status.st_dev,         status.st_ino,          status.st_size,
            status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
            status.st_ctim.tv_nsec};
}

std::mutex g_lock;
std::map<FileIdentity, XrayRead>* g_refused =
    new std::map<FileIdentity, XrayRead>();  // kept for the run

}  // namespace

std::optional<XrayRead> known_refused_read(const struct stat& status) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto known = g_refused->find(identity_of(status));
    if (known == g_refused->end()) return std::nullopt;
    return known->second;
}

bool note_refused_read(const struct stat& status, const XrayRead& read) {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_refused->emplace(identity_of(status), read).second;
}
