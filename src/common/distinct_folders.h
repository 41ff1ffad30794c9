// The folders a search looks in, each once: the current folder and the
// recording's are often the same folder under two names.
#pragma once

#include <filesystem>
#include <vector>

// The folders in their order, leaving out any that is the same folder as one
// before it (by name, or by the file system when both exist).
std::vector<std::filesystem::path> distinct_folders(
    const std::vector<std::filesystem::path>& folders);
