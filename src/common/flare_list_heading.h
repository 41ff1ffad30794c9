// The heading row of a flare list written as CSV, as flare catalogues and
// forecasting projects export it: the columns of each flare's date, start,
// maximum, end and class, found by their names, in any order. Both the
// flare lists' reader and the recordings' test of files that are no
// recording read it, so that the two agree on what such a list is.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The cell of each of a row's fields, counted from 0 in the heading's
// cells. Rows may carry one unnamed cell more before them (a row number a
// spreadsheet or data-frame export adds): the reader tells by the count.
struct FlareListHeading {
    std::size_t date = 0;
    std::size_t start = 0;
    std::size_t max = 0;
    std::size_t end = 0;
    std::size_t flare_class = 0;
    std::size_t cells = 0;  // the heading's cells
};

// The heading, when the line names all five columns: a date ("date",
// "event_date"), a start ("start", "start_time", "begin"), a maximum ("max",
// "max_time", "peak"), an end ("end", "end_time", "stop") and a class
// ("class", "goes_class"), letters in any case, words joined by "_", "-",
// "." or blanks. Where several names fit, the name that is the word itself
// comes first, then one that ends with it ("goes_class" before
// "goes_class_ind"), then any other, and a time before another name with
// the word ("max_time" before "max_flux"). Cells are split at commas.
std::optional<FlareListHeading> read_flare_list_heading(std::string_view line);
