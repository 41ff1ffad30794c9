#include "common/distinct_folders.h"

#include <system_error>

std::vector<std::filesystem::path> distinct_folders(
    const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> distinct;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        bool seen = false;
        for (const std::filesystem::path& kept : distinct)
            seen = seen || kept == folder || std::filesystem::equivalent(kept, folder, error);
        if (!seen) distinct.push_back(folder);
    }
    return distinct;
}
