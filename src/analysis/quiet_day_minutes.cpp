#include "analysis/quiet_day_minutes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "analysis/quiet_day_jumps.h"
#include "analysis/quiet_day_stats.h"

namespace {

constexpr int kLastMinute = kMinutesOfDay - 1;

using MinuteLevels = std::array<float, kMinutesOfDay>;

// The median interval between the day's samples, in minutes; a whole day
// when there are fewer than two.
float median_interval_min(std::vector<float> times_h) {
    if (times_h.size() < 2) return static_cast<float>(kMinutesOfDay);
    if (!std::is_sorted(times_h.begin(), times_h.end())) std::sort(times_h.begin(), times_h.end());
    std::vector<float> steps_min;
    steps_min.reserve(times_h.size());
    for (std::size_t i = 1; i < times_h.size(); ++i) {
        float step_min = (times_h[i] - times_h[i - 1]) * 60.0f;
        if (step_min > 0.0f) steps_min.push_back(step_min);
    }
    float median = quiet_day::median_in_place(steps_min);
    return std::isfinite(median) ? median : static_cast<float>(kMinutesOfDay);
}

int minute_of(float time_h) {
    return std::min(kLastMinute, static_cast<int>(time_h * 60.0f));
}

// Each minute's median level: the samples ordered by minute with one
// counting pass, then the median of each minute's run.
MinuteLevels minute_medians(const std::vector<float>& times_h,
                            const std::vector<float>& levels_db) {
    std::array<int, kMinutesOfDay + 1> first{};
    for (float time_h : times_h) ++first[minute_of(time_h) + 1];
    for (int minute = 0; minute < kMinutesOfDay; ++minute) first[minute + 1] += first[minute];
    std::vector<float> ordered(levels_db.size());
    std::array<int, kMinutesOfDay> next{};
    std::copy(first.begin(), first.end() - 1, next.begin());
    for (std::size_t i = 0; i < times_h.size(); ++i)
        ordered[next[minute_of(times_h[i])]++] = levels_db[i];
    MinuteLevels medians;
    for (int minute = 0; minute < kMinutesOfDay; ++minute) {
        std::span<float> run(ordered.data() + first[minute], ordered.data() + first[minute + 1]);
        medians[minute] = quiet_day::median_in_place(run);
    }
    return medians;
}

// Fills the holes the sampling explains (no longer than longest_filled_min)
// and returns how many minutes are left in gaps; a hole at the day's start
// or end of at most kLongestEdgeHole_min minutes is left empty, no gap.
int fill_short_holes(MinuteLevels& level_db, float longest_filled_min) {
    int gap_minutes = 0;
    int minute = 0;
    while (minute < kMinutesOfDay) {
        if (std::isfinite(level_db[minute])) {
            ++minute;
            continue;
        }
        int hole_end = minute;
        while (hole_end < kMinutesOfDay && !std::isfinite(level_db[hole_end])) ++hole_end;
        int length_min = hole_end - minute;
        bool has_before = minute > 0, has_after = hole_end < kMinutesOfDay;
        bool at_edge = !has_before || !has_after;
        if (static_cast<float>(length_min) > longest_filled_min || (!has_before && !has_after)) {
            if (!(at_edge && has_before != has_after && length_min <= kLongestEdgeHole_min))
                gap_minutes += length_min;
        } else {
            float before = has_before ? level_db[minute - 1] : level_db[hole_end];
            float after = has_after ? level_db[hole_end] : before;
            for (int i = minute; i < hole_end; ++i) {
                float share =
                    static_cast<float>(i - minute + 1) / static_cast<float>(length_min + 1);
                level_db[i] = before + share * (after - before);
            }
        }
        minute = hole_end;
    }
    return gap_minutes;
}

// The smallest jump on an additive scale: a share of the range of the
// day's minute levels between their 5th and 95th percentiles.
float smallest_additive_jump(const MinuteLevels& level) {
    std::vector<float> values;
    for (float value : level)
        if (std::isfinite(value)) values.push_back(value);
    if (values.size() < 2) return 0.0f;
    std::sort(values.begin(), values.end());
    std::size_t low = values.size() / 20, high = values.size() - 1 - values.size() / 20;
    return kSmallestJumpShareOfRange * (values[high] - values[low]);
}

}  // namespace

void DayMinutesBuilder::add_sample(float time_h, float level) {
    if (!(time_h >= 0.0f && time_h < 24.0f) || !std::isfinite(level)) return;
    if (!additive_ && !(level > 0.0f)) return;
    times_h_.push_back(time_h);
    levels_db_.push_back(additive_ ? level : 10.0f * std::log10(level));
}

DayMinutes DayMinutesBuilder::finish() {
    DayMinutes day;
    day.additive = additive_;
    day.sample_count = static_cast<int>(times_h_.size());
    day.level_db = minute_medians(times_h_, levels_db_);
    float interval_min = median_interval_min(times_h_);
    day.gap_minutes = fill_short_holes(day.level_db, kGapCadences * interval_min);
    float smallest_jump = additive_ ? smallest_additive_jump(day.level_db) : kSmallestJump_db;
    day.jumps_evened = even_out_jumps(day.level_db, day.evened_db, smallest_jump);
    times_h_.clear();
    levels_db_.clear();
    return day;
}
