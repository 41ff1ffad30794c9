// One day of a path as the quiet-day curve takes it: the level in dB of each
// minute of the UTC day, with the day's gaps known and its level jumps
// evened out. A day is reduced to this as soon as it is read, so that the
// curve never holds more than 1,440 values a day.
#pragma once

#include <array>
#include <vector>

inline constexpr int kMinutesOfDay = 1440;

struct DayMinutes {
    // 10 log10 of the linear level (the program's levels are powers), the
    // median of the samples in each minute; NaN in a gap. For levels on an
    // additive scale (a signed voltage, dB as a logger writes it, a phase)
    // the level itself, in its own units: there "dB" below stands for them.
    std::array<float, kMinutesOfDay> level_db{};
    bool additive = false;  // level_db holds the levels themselves
    int sample_count = 0;   // usable samples: inside the day, finite and above 0
    int gap_minutes = 0;    // minutes without data that the day's sampling does not explain
    int jumps_evened = 0;   // level jumps taken out of the day
    // What evening out the jumps took off each minute's level: the day's own
    // level is level_db + evened_db.
    std::array<float, kMinutesOfDay> evened_db{};
};

// A hole longer than this many of the day's sample intervals is a gap
// (docs/quiet-day.md).
inline constexpr float kGapCadences = 3.0f;
// A hole before the day's first sample or after its last of at most this
// many minutes is no gap: the logger started a little late or stopped a
// little early, and the day gives the minutes it has.
inline constexpr int kLongestEdgeHole_min = 60;
// On an additive scale a level jump is at least this share of the day's
// range of minute levels (from its 5th to its 95th percentile), the floor
// that 1 dB is for levels in dB.
inline constexpr float kSmallestJumpShareOfRange = 0.02f;

// Collects a day's samples, in any order, and reduces them to minutes.
class DayMinutesBuilder {
public:
    // Levels that are ratios (the program's linear powers) are taken in dB;
    // additive levels as they are.
    explicit DayMinutesBuilder(bool additive_levels = false) : additive_(additive_levels) {}

    // Takes one sample: its time in hours of the UTC day and its level. A
    // time outside 0 to 24 h, or a level that is not finite (or, for levels
    // that are ratios, not above 0), is not used.
    void add_sample(float time_h, float level);

    // The day's minutes from the samples taken since the last finish, which
    // it forgets: each minute's median in dB; holes no longer than
    // kGapCadences times the day's median sample interval filled by
    // straight lines between their neighbours, longer ones left as gaps;
    // then its level jumps evened out.
    DayMinutes finish();

private:
    bool additive_ = false;
    std::vector<float> times_h_;
    std::vector<float> levels_db_;
};
