// The robust statistics the quiet-day curve is built from: medians and
// median absolute deviations of short float runs, NaN meaning "no value".
#pragma once

#include <span>
#include <vector>

#include "analysis/robust_stats.h"

namespace quiet_day {

// The median absolute deviation's factor, in the curve's single precision.
inline constexpr float kMadToSigma = static_cast<float>(robust::kMadToSigma);

// The median of the finite values, reordering them in place; NaN when there
// are none. An even count gives the mean of the middle two.
float median_in_place(std::span<float> values);

// The median of the finite values of `values`, copied into `scratch` (which
// keeps its capacity from call to call); NaN when there are none.
float median_of(std::span<const float> values, std::vector<float>& scratch);

// The median of the finite values' absolute deviations from `centre`, times
// kMadToSigma; NaN when there are none.
float scaled_mad(std::span<const float> values, float centre, std::vector<float>& scratch);

// Each value replaced by the median of the finite values within
// half_width places of it; a NaN place stays NaN.
void running_median(std::span<float> values, int half_width);

// Each value replaced by the mean of the finite values within half_width
// places of it; a NaN place stays NaN.
void running_mean(std::span<float> values, int half_width);

}  // namespace quiet_day
