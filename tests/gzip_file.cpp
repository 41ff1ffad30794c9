#include "gzip_file.h"

#include <zlib.h>

std::string read_gzip_bytes(const std::filesystem::path& path) {
    std::string bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return bytes;
    char block[1 << 16];
    for (int got; (got = gzread(file, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    gzclose(file);
    return bytes;
}
