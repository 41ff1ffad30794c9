// The loaded day against its quiet-day curve.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/quiet_day.h"
#include "analysis/quiet_day_stats.h"

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

}  // namespace

float day_offset_db(const QuietDayCurve& curve, const DayMinutes& day,
                    std::span<const LeftOutHours> left_out) {
    if (!curve.available) return kNoValue;
    std::array<float, kMinutesOfDay> level_db = day.level_db;
    leave_out_minutes(level_db, left_out);
    std::vector<float> differences;
    differences.reserve(kMinutesOfDay);
    for (int minute = 0; minute < kMinutesOfDay; ++minute) {
        float difference = level_db[minute] + day.evened_db[minute] - curve.centre_db[minute];
        if (std::isfinite(difference)) differences.push_back(difference);
    }
    return quiet_day::median_in_place(differences);
}

float centre_db_at(const QuietDayCurve& curve, float time_h) {
    if (!curve.available || !(time_h >= 0.0f && time_h < 24.0f)) return kNoValue;
    // Minute m's value belongs to its middle, m + 0.5 minutes.
    float place = time_h * 60.0f - 0.5f;
    int before = std::clamp(static_cast<int>(std::floor(place)), 0, kMinutesOfDay - 1);
    int after = std::min(before + 1, kMinutesOfDay - 1);
    float share = std::clamp(place - static_cast<float>(before), 0.0f, 1.0f);
    if (place < 0.0f || share == 0.0f) return curve.centre_db[before];
    return curve.centre_db[before] + share * (curve.centre_db[after] - curve.centre_db[before]);
}

float departure_db(const QuietDayCurve& curve, float offset_db, float time_h, float level) {
    if (!std::isfinite(level)) return kNoValue;
    if (curve.options.additive) return level - offset_db - centre_db_at(curve, time_h);
    if (!(level > 0.0f)) return kNoValue;
    return 10.0f * std::log10(level) - offset_db - centre_db_at(curve, time_h);
}
