#include "dated_days.h"

#include <cstdio>
#include <fstream>

#include "gzip_file.h"

namespace {

// A function, not a constant: the benchmarks ask for the day while the
// program's constants are still being made.
std::filesystem::path real_day_gzip() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" /
           "LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz";
}

}  // namespace

std::string real_day_text() {
    static const std::string text = read_gzip_bytes(real_day_gzip());
    return text;
}

std::filesystem::path real_day_file() {
    static std::filesystem::path path = [] {
        std::filesystem::path unpacked =
            std::filesystem::temp_directory_path() / "sid-bench-real-day.txt";
        std::string bytes = real_day_text();
        std::ofstream(unpacked, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return unpacked;
    }();
    return path;
}

std::string stamped_day() {
    std::string text;
    char line[64];
    for (int s = 0; s < 86400; ++s) {
        std::snprintf(line, sizeof line, "2014-10-27_%02d:%02d:%02d.0000 %.6f 120.5\n", s / 3600,
                      s / 60 % 60, s % 60, 0.0125 + (s % 600) * 1e-6);
        text += line;
    }
    return text;
}

std::string spreadsheet_day() {
    std::string text = "Date and Time,NAA,GQD,X-ray long,\n";
    char line[96];
    for (int s = 0; s < 86400; ++s) {
        std::snprintf(line, sizeof line, "2024-05-10T%02d:%02d:%02d.000Z,%.1f,%.1f,%.2e,\n",
                      s / 3600, s / 60 % 60, s % 60, -62.5 + (s % 200) / 10.0,
                      -70.1 + (s % 150) / 10.0, 1.2e-6 + (s % 50) * 1e-8);
        text += line;
    }
    return text;
}
