// A check of the recording's clock against the X-ray flux: a flare's rise
// disturbs a sunlit path at once, so the time between the start of each rise
// and the start of the trace's change tells how far the recording's clock is
// off. The check only estimates; the recording's times are never changed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// A span of hours of the day during which the whole path is sunlit.
struct ClockWindow {
    double begin_h = 0.0;
    double end_h = 0.0;
};

// The day's series, all in hours of the same UTC day: the trace as the
// sample table holds it (times rising, levels in any positive unit) and the
// long-band (0.1-0.8 nm) X-ray flux in W/m2, missing values (0, negative or
// not finite) allowed. Without sunlit windows the whole day is searched.
struct ClockInputs {
    std::span<const float> trace_time_h;
    std::span<const float> trace_level;
    std::span<const double> flux_time_h;
    std::span<const double> flux_long_W_m2;
    std::optional<std::vector<ClockWindow>> sunlit;
    // The levels are a signed output (a detector's voltage): the trace is
    // followed by its differences, not its ratios, and levels at or below
    // zero are levels like any other.
    bool additive_level = false;
};

enum class ClockOutcome {
    estimated,
    no_flux,              // fewer than two flux values
    no_trace,             // too few positive levels to follow the trace
    no_sunlit_hours,      // windows given, none of them
    no_strong_rise,       // no flare rise in the sunlit hours strong enough
    no_clear_departure,   // flares, but the trace follows none of them clearly
    disagreeing_matches,  // the flares' offsets do not agree
};

// One flare and the stretch of the trace matched to it.
struct FlareMatch {
    double flux_rise_h = 0.0;        // the flux's steepest rise
    double trace_departure_h = 0.0;  // where that rise falls on the recording's clock
    double offset_min = 0.0;         // flux_rise_h - trace_departure_h, in minutes
    double rise_dex = 0.0;           // the flare's rise, in decades of flux
    double correlation = 0.0;        // how well the trace's changes follow the rise, 0..1
    bool agrees = false;             // kept in the estimate
};

// The estimate: offset_min > 0 means the recording runs ahead of the flux,
// that is, its disturbances come that many minutes before the flares on its
// clock; adding offset_min to its times would line them up with the flux.
struct ClockEstimate {
    ClockOutcome outcome = ClockOutcome::no_flux;
    double offset_min = 0.0;
    double uncertainty_min = 0.0;
    int flare_count = 0;              // the agreeing matches the estimate rests on
    std::vector<FlareMatch> matches;  // every flare matched, agreeing or not
};

// Finds the flares' rises in the sunlit hours, takes a flare as matched when
// the shape of its rise (the rate of rise of the log flux) correlates clearly
// with how fast the trace's log level changes, either way, at a lag from 40
// minutes before to 40 after it, times each matched flare by the onsets of
// the flux's rise and of the trace's change near that lag, and combines the
// onsets' offsets by their median, keeping those that agree with it; every
// threshold is named and explained in docs/clock-check.md. Inputs of unequal
// lengths are read up to the shorter.
ClockEstimate check_clock(const ClockInputs& inputs);

// The sentence for row 24 and standard error: "Clock: the recording runs
// 14 ± 2 minutes ahead of the X-ray flux (3 flares)." (or "behind", or
// "keeps time with"), or why the day does not allow the check. The text is
// UTF-8; its one sign beyond ASCII, ±, is also in code page 437.
std::string clock_message(const ClockEstimate& estimate);
