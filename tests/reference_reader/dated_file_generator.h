// Files of the dated formats made up at random from a seed, for comparing the
// fast readers with the reference reader: mostly sample lines as loggers
// write them, mixed with every kind of line the readers must skip or count
// (broken times and levels, blank values, lines outside the day, comments,
// repeated headers, overlong lines, NUL bytes, a Ctrl+Z, every line end).
#pragma once

#include <cstdint>
#include <string>

struct GeneratedFile {
    std::string bytes;
    const char* station = "NXX";  // the station field to load it with
};

// A file of one of the dated formats (chosen by the seed), of up to about
// `max_lines` lines. The same seed gives the same file.
GeneratedFile generated_dated_file(uint64_t seed, int max_lines);

// A file of `lines` sample lines of one format (chosen by the seed) with only
// a few of the lines the readers skip: the shape of a large real recording.
GeneratedFile generated_long_file(uint64_t seed, int lines);
