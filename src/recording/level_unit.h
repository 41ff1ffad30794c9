// Whether a recording's header says its levels are dB, which makes them
// additive whatever their sign: a level of +3 dB is no more a ratio than one
// of -3 dB is.
#pragma once

#include <string>
#include <vector>

// True when, before the first line that begins with a digit, a "# Key =
// Value" line whose key names a unit ("Unit", "LevelUnits") has a value of
// dB (dB, dBm, dBFS, dBV, ...), or a heading line names a column in dB
// ("Level (dB)", "amplitude_dB"). The caller asks only of the formats whose
// levels are kept as written: the spreadsheet format makes its dB linear.
bool opening_says_decibels(const std::vector<std::string>& opening_lines);
