// The series of a file with several: which one to load, and which names are
// stations (the form's station field can take them) and which are not
// signals at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recording/series_read.h"

// The index of the series whose name is the station code, or begins with it
// and goes on with a character that is not a letter or digit ("NAA",
// "NAA 24.0 kHz"), letters in any case; 0 (the first) when none is. A
// series request (series_request) gives the series of its place instead,
// the first when the file has fewer.
std::size_t chosen_series(const std::vector<std::string>& names, std::string_view station_id);

// A series asked for by its place among the file's series, 1 for the first,
// rather than by its station (a file's numbered columns, a receiver's
// channels): the text a load hands the readers in the station code's place.
// It begins with a control character, which no station code holds.
std::string series_request(int64_t number);

// The place a request asks for; 0 for a station code.
int64_t requested_series(std::string_view station_id);

// Chooses among series known by their places alone (a file's numbered
// columns, a receiver's channels): the one the station text asks for, else
// the first; the read gets its name and place and the others' names.
std::size_t choose_numbered_series(const std::vector<std::string>& names,
                                   std::string_view station_id, SeriesRead& read);

// The station code a series name begins with: its first word of letters and
// digits when that starts with a letter and is 3 to 6 characters long
// ("NAA", "DHO38"); empty for names such as "Channel 1".
std::string station_of_series(std::string_view name);

// True for the columns of a spreadsheet that hold X-ray or proton flux: they
// are never a signal.
bool is_flux_column(std::string_view name);
