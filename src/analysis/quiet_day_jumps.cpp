#include "analysis/quiet_day_jumps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "analysis/quiet_day_stats.h"

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr int kLastMinute = kMinutesOfDay - 1;

using MinuteLevels = std::array<float, kMinutesOfDay>;

}  // namespace

namespace {

// The change from minute m to the next, NaN when either has no level.
float change_at(const MinuteLevels& level_db, int minute) {
    if (minute < 0 || minute >= kLastMinute) return kNoValue;
    return level_db[minute + 1] - level_db[minute];
}

// The robust spread of the day's minute-to-minute changes.
float change_spread_db(const MinuteLevels& level_db) {
    std::vector<float> changes, scratch;
    changes.reserve(kMinutesOfDay);
    for (int minute = 0; minute < kLastMinute; ++minute)
        changes.push_back(change_at(level_db, minute));
    float centre = quiet_day::median_of(changes, scratch);
    return quiet_day::scaled_mad(changes, centre, scratch);
}

// Whether the changes within kJumpCalm_min minutes before `first` and after
// `last` are all small beside the jump, with at least one on each side.
bool calm_around(const MinuteLevels& level_db, int first, int last, float jump_db) {
    float calm_limit = kJumpCalmShare * std::fabs(jump_db);
    int before = 0, after = 0;
    for (int k = 1; k <= kJumpCalm_min; ++k) {
        float earlier = change_at(level_db, first - k), later = change_at(level_db, last + k);
        if (std::isfinite(earlier)) {
            if (std::fabs(earlier) >= calm_limit) return false;
            ++before;
        }
        if (std::isfinite(later)) {
            if (std::fabs(later) >= calm_limit) return false;
            ++after;
        }
    }
    return before > 0 && after > 0;
}

// The side of a jump the fit of jump_size_db takes in: its minutes' mean
// time and level, and the sums of their products about the means.
struct SideFit {
    double mean_minute = 0.0, mean_db = 0.0, time_spread = 0.0, covariance = 0.0;
    int count = 0;
};

SideFit side_fit(const MinuteLevels& level_db, int begin, int end) {
    SideFit side;
    for (int minute = begin; minute < end; ++minute) {
        if (!std::isfinite(level_db[minute])) continue;
        ++side.count;
        side.mean_minute += minute;
        side.mean_db += level_db[minute];
    }
    if (side.count == 0) return side;
    side.mean_minute /= side.count;
    side.mean_db /= side.count;
    for (int minute = begin; minute < end; ++minute) {
        if (!std::isfinite(level_db[minute])) continue;
        double dt = minute - side.mean_minute;
        side.time_spread += dt * dt;
        side.covariance += dt * (level_db[minute] - side.mean_db);
    }
    return side;
}

// The jump's size from the kJumpHold_min minutes on either side of it: the
// offset between two parallel straight lines fitted by least squares, so that
// the day's own slope there does not count as jump. NaN when a side has fewer
// than two minutes with a level.
float jump_size_db(const MinuteLevels& level_db, int first, int last) {
    SideFit before = side_fit(level_db, std::max(0, first - kJumpHold_min + 1), first + 1);
    SideFit after = side_fit(level_db, last + 1, std::min(kMinutesOfDay, last + 1 + kJumpHold_min));
    double time_spread = before.time_spread + after.time_spread;
    if (before.count < 2 || after.count < 2 || time_spread <= 0.0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    double slope_db_per_min = (before.covariance + after.covariance) / time_spread;
    return static_cast<float>(after.mean_db - before.mean_db -
                              slope_db_per_min * (after.mean_minute - before.mean_minute));
}

}  // namespace

int even_out_jumps(MinuteLevels& level_db, MinuteLevels& evened_db, float smallest_jump) {
    float spread_db = change_spread_db(level_db);
    if (!std::isfinite(spread_db)) return 0;
    float threshold_db = std::max(kJumpSpreads * spread_db, smallest_jump);
    int evened = 0;
    for (int first = 0; first < kLastMinute; ++first) {
        float change = change_at(level_db, first);
        if (!(std::fabs(change) > threshold_db)) continue;
        int last = first;
        float run_db = change;
        while (true) {
            float next = change_at(level_db, last + 1);
            if (!(std::fabs(next) > threshold_db) || (next > 0.0f) != (change > 0.0f)) break;
            run_db += next;
            ++last;
        }
        // A step holds its level afterwards; a spike comes back, and its
        // size from the levels around it is far from the run's.
        float jump_db = jump_size_db(level_db, first, last);
        bool held = std::fabs(jump_db - run_db) < 0.5f * std::fabs(run_db);
        if (last - first + 1 <= kLongestJump_min && held &&
            calm_around(level_db, first, last, run_db)) {
            // The minutes inside the jump take the level before it; the rest
            // of the day moves back.
            for (int i = first + 1; i <= last; ++i) {
                evened_db[i] += level_db[i] - level_db[first];
                level_db[i] = level_db[first];
            }
            for (int i = last + 1; i < kMinutesOfDay; ++i) {
                level_db[i] -= jump_db;
                evened_db[i] += jump_db;
            }
            ++evened;
        }
        first = last;
    }
    return evened;
}
