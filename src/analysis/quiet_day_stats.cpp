#include "analysis/quiet_day_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quiet_day {

float median_in_place(std::span<float> values) {
    return robust::median_in_place(values);
}

float median_of(std::span<const float> values, std::vector<float>& scratch) {
    scratch.assign(values.begin(), values.end());
    return median_in_place(scratch);
}

float scaled_mad(std::span<const float> values, float centre, std::vector<float>& scratch) {
    return robust::scaled_mad(values, centre, scratch);
}

void running_median(std::span<float> values, int half_width) {
    std::vector<float> source(values.begin(), values.end());
    std::vector<float> window;
    int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(source[i])) continue;
        int first = std::max(0, i - half_width);
        int last = std::min(count - 1, i + half_width);
        window.assign(source.begin() + first, source.begin() + last + 1);
        values[i] = median_in_place(window);
    }
}

void running_mean(std::span<float> values, int half_width) {
    std::vector<float> source(values.begin(), values.end());
    int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(source[i])) continue;
        double sum = 0.0;
        int used = 0;
        for (int j = std::max(0, i - half_width); j <= std::min(count - 1, i + half_width); ++j) {
            if (!std::isfinite(source[j])) continue;
            sum += source[j];
            ++used;
        }
        values[i] = static_cast<float>(sum / used);
    }
}

}  // namespace quiet_day
