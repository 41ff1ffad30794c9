// A day's (or a list's) solar X-ray flux as a satellite measured it, and what
// reading one file of it gives: the series, or why there is none, with the
// counts of what was left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How often the file gives a value. Files of other steps (or mixed ones) are
// `irregular`.
enum class XrayCadence { irregular, two_second, one_minute, five_minute };

// One time of the series. A band the file marks missing (or flags as bad) is
// NaN; a time at which both bands are missing is left out of the series.
struct XraySample {
    double time_s = 0.0;     // UTC, seconds since 1970-01-01 00:00:00
    double long_Wm2 = 0.0;   // 0.1-0.8 nm band, W/m^2; NaN when missing
    double short_Wm2 = 0.0;  // 0.05-0.4 nm band, W/m^2; NaN when missing
};

struct XrayFlux {
    std::string satellite;  // "GOES-15"; "GOES" when the file does not say
    XrayCadence cadence = XrayCadence::irregular;
    std::vector<XraySample> samples;  // in time order, each time once
};

enum class XrayOutcome {
    read,            // the series holds at least one sample
    no_values,       // the file is of a known format but holds no usable value
    broken,          // the file claims a known format but its container cannot be read
    unknown_format,  // no reader knows the bytes
    cannot_open,     // the file is not there or cannot be read
    refused,         // the contained netCDF read lost or refused it: crashed, too long,
                     // too large, or it refers to another file
};

// What was read and what was left out. Each band's value counts apiece.
struct XrayReadCounts {
    std::size_t values_read = 0;     // band values kept
    std::size_t values_missing = 0;  // band values the file marks missing (fill value, null)
    std::size_t values_flagged = 0;  // band values whose quality flag is not good
    std::size_t entries_broken = 0;  // lines or entries that cannot be read at all
    std::string first_problem;       // what was wrong with the first broken entry
};

struct XrayRead {
    XrayOutcome outcome = XrayOutcome::no_values;
    XrayFlux flux;
    XrayReadCounts counts;
    std::string reason;  // for `broken`, `unknown_format` and `cannot_open`: why, in a few words
};

// The largest flux a band can measure: the strongest flare seen (X28, 2.8e-3
// W/m^2) with room to spare. A value above it, not above 0 or not finite is
// none the Sun gives: a missing value, whatever the file says.
constexpr double kLargestFlux_Wm2 = 1e-2;

// Whether the value is a flux the Sun can give (above 0, at most 1e-2 W/m^2).
constexpr bool is_possible_flux(double value_Wm2) {
    return value_Wm2 > 0.0 && value_Wm2 <= kLargestFlux_Wm2;
}

// "1-minute", "5-minute", "2-second" or "irregular".
std::string cadence_text(XrayCadence cadence);

// The cadence that the most common step between consecutive times gives
// (within a tenth of it); `irregular` for fewer than two times.
XrayCadence cadence_of_samples(const std::vector<XraySample>& samples);

// "GOES-15" for a satellite number.
std::string satellite_name(int number);

// Counts one broken entry; the first one's reason is kept.
void note_broken_entry(XrayReadCounts& counts, const std::string& why);

// Sorts the samples by time, merges those of the same time (a band missing in
// one taken from the other) and sets the outcome to `read` or `no_values`.
void finish_read(XrayRead& read);

// The part of the series from `begin_s` (included) to `end_s` (excluded).
XrayFlux flux_between(const XrayFlux& flux, double begin_s, double end_s);
