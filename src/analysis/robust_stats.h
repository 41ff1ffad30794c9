// The robust statistics every analysis takes its thresholds from: the median
// of a set of values and their spread as estimated from the median absolute
// deviation. A minority of disturbed values hardly moves either, which is why
// the day's own statistics can set the thresholds.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace robust {

// The factor that turns a median absolute deviation into the standard
// deviation it estimates when the values are normally distributed.
inline constexpr double kMadToSigma = 1.4826;

// The median of the finite values, reordering them in place (the values that
// are not finite are moved to the end); NaN when there are none. An even
// count gives the mean of the middle two.
template <typename T>
T median_in_place(std::span<T> values) {
    static_assert(std::is_floating_point_v<T>);
    auto finite_end =
        std::partition(values.begin(), values.end(), [](T value) { return std::isfinite(value); });
    const auto count = static_cast<std::size_t>(finite_end - values.begin());
    if (count == 0) return std::numeric_limits<T>::quiet_NaN();
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(values.begin(), middle, finite_end);
    const T upper = *middle;
    if (count % 2 == 1) return upper;
    const T lower = *std::max_element(values.begin(), middle);
    return static_cast<T>(0.5) * (lower + upper);
}

// The median of the finite values of a copy; NaN when there are none.
template <typename T>
T median_of(std::vector<T> values) {
    return median_in_place(std::span<T>(values));
}

// The median of the finite values' absolute deviations from `centre`, times
// kMadToSigma: the spread a normal distribution of those values would have.
// NaN when there are none.
template <typename T>
T scaled_mad(std::span<const T> values, T centre, std::vector<T>& scratch) {
    scratch.clear();
    for (T value : values)
        if (std::isfinite(value)) scratch.push_back(std::fabs(value - centre));
    return static_cast<T>(kMadToSigma) * median_in_place(std::span<T>(scratch));
}

// The robust spread about the values' own median; NaN when there are none.
template <typename T>
T robust_spread_of(std::vector<T> values) {
    const T centre = median_in_place(std::span<T>(values));
    std::vector<T> scratch;
    return scaled_mad(std::span<const T>(values), centre, scratch);
}

}  // namespace robust
