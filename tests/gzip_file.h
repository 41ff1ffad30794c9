// The whole-day recordings in tests/data are kept gzip-compressed: the tests
// and the benchmarks unpack them with this.
#pragma once

#include <filesystem>
#include <string>

// The unpacked bytes of a gzip file; empty when it cannot be read.
std::string read_gzip_bytes(const std::filesystem::path& path);
