// Any bytes as a recording file, in whichever format its first line picks:
// the loader must neither crash nor read past the data or the table, and a
// recording it accepts must be ready to plot.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plot/recording/recording_file.h"

namespace {

std::string scratch_file() {
    static std::string path = [] {
        // A memory file system when there is one: the loader reads a real file.
        char pattern[] = "/dev/shm/sid-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0) {
            std::strcpy(pattern, "/tmp/sid-fuzz-XXXXXX");
            fd = mkstemp(pattern);
        }
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = scratch_file();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);

    static SampleTable table;
    table.last_index = 0;
    RecordingLoad result = load_recording_file(path, table);
    check(table.last_index >= 0 && table.last_index < kSampleCapacity);
    if (result.outcome != RecordingOutcome::loaded) {
        check(table.last_index == 0);
        return 0;
    }
    check(table.last_index >= 1);
    check(table.cursor_index == table.last_index / 2);
    check(table.samples[0].time != table.samples[table.last_index].time);
    for (int i = 0; i <= table.last_index; ++i)
        check(std::isfinite(table.samples[i].time) && std::isfinite(table.samples[i].level));
    return 0;
}
