// The days of the dated formats that the benchmarks load: the real day of
// the key-value format as its logger wrote it, and made-up days of
// timestamped text and of a spreadsheet, one sample a second.
#pragma once

#include <filesystem>
#include <string>

// The real day (tests/data, gzip-compressed there), unpacked: 17,280 samples
// 5 s apart after its key-value header.
std::string real_day_text();

// The same, written once into the temporary folder; its path.
std::filesystem::path real_day_file();

// A day of timestamped text, one sample a second: "2014-10-27_00:00:00.0000
// 0.012500 120.5" and so on.
std::string stamped_day();

// A spreadsheet day, one row a second: two signal series in dB and an X-ray
// flux column after them, a comma at the end of each row.
std::string spreadsheet_day();
