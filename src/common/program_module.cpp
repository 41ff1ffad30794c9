#include "common/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

// The folder of the running program, with a trailing slash.
std::string program_folder() {
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "./";
    std::string folder(path, static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

// Tries the build folder's place, then the installed place.
std::string program_file_path(const char* file_name, std::string& error) {
    const std::string folder = program_folder();
    const std::string installed = folder + SID_MODULE_FOLDER_FROM_PROGRAM;
    for (const std::string& place : {folder + file_name, installed + "/" + file_name})
        if (::access(place.c_str(), F_OK) == 0) return place;
    error = std::string(file_name) + " is not installed beside " + folder + " nor in " + installed;
    return {};
}

void* open_program_module(const char* file_name, std::string& error) {
    const std::string place = program_file_path(file_name, error);
    if (place.empty()) return nullptr;
    // Lazy binding: most functions of the large libraries a module links
    // are never called, and binding them all up front costs start-up time
    // (the module's own symbols are all checked when it is linked).
    if (void* module = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL)) return module;
    error = ::dlerror();
    return nullptr;
}
