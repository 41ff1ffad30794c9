// The two short codes that the event line and the DEF/CODE text are made of.
#pragma once

#include <string>

// The numeric value of the frequency text plus one half, truncated toward
// zero, written in decimal; its first two characters ("24.0" gives "24",
// "9.7" gives "10", "00.0" gives "0").
std::string frequency_code_of(const std::string& frequency);

// The last two characters of the station text (all of it when shorter).
std::string station_code_of(const std::string& station_id);
