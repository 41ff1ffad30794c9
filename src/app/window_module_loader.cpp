#include "app/window_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

constexpr const char* kModuleFile = "sid-analysis-window.so";

// The folder of the running program, with a trailing slash.
std::string program_folder() {
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "./";
    std::string folder(path, static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

// Tries the build folder's place, then the installed place; the error of
// the last try is kept.
void* load_module(std::string& error) {
    std::string folder = program_folder();
    const std::string places[] = {
        folder + kModuleFile,
        folder + SID_WINDOW_MODULE_FOLDER_FROM_PROGRAM + "/" + kModuleFile,
    };
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        // Lazy binding: most functions of SDL's 50-odd libraries are never
        // called, and binding them all up front costs start-up time (the
        // module's own symbols are all checked when it is linked).
        if (void* module = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL)) return module;
        error = std::string("cannot open a window: ") + ::dlerror();
        return nullptr;
    }
    error = std::string("cannot open a window: ") + kModuleFile + " is not installed beside " +
            folder + " nor in " + folder + SID_WINDOW_MODULE_FOLDER_FROM_PROGRAM;
    return nullptr;
}

}  // namespace

std::unique_ptr<DisplayBackend> open_window_module(const WindowRequest& request,
                                                   std::string& error) {
    void* module = load_module(error);
    if (!module) return nullptr;
    auto open_window = reinterpret_cast<OpenWindowFunction>(::dlsym(module, kOpenWindowSymbol));
    if (!open_window) {
        error = std::string("cannot open a window: ") + ::dlerror();
        return nullptr;
    }
    // Never closed: the back end's code lives in the module.
    return std::unique_ptr<DisplayBackend>(open_window(request, error));
}
