#include "window/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool is_folder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and those above it that are missing, private to the
// user, as the cache folders of the desktop are.
bool make_private_folders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // Xlib uses a cache folder only when it is ours and nobody else may write in it.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
}

}  // namespace

std::string compose_cache_folder(const ComposeCacheSetting& setting) {
    if (setting.root_or_set_id) return {};
    if (setting.chosen && *setting.chosen) return {};
    if (setting.home_cache_exists) return {};
    // The desktop's cache folder: XDG_CACHE_HOME when it is an absolute path,
    // otherwise ~/.cache.
    std::string cache;
    if (setting.xdg_cache && setting.xdg_cache[0] == '/')
        cache = setting.xdg_cache;
    else if (setting.home && setting.home[0] == '/')
        cache = std::string(setting.home) + "/.cache";
    else
        return {};
    return cache + "/sid-analysis/compose";
}

void use_compose_cache() {
    ComposeCacheSetting setting;
    setting.root_or_set_id =
        ::geteuid() == 0 || ::geteuid() != ::getuid() || ::getegid() != ::getgid();
    setting.chosen = std::getenv("XCOMPOSECACHE");
    setting.home = std::getenv("HOME");
    setting.xdg_cache = std::getenv("XDG_CACHE_HOME");
    setting.home_cache_exists =
        setting.home && is_folder(std::string(setting.home) + "/.compose-cache");
    std::string folder = compose_cache_folder(setting);
    if (folder.empty() || !make_private_folders(folder)) return;
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}
