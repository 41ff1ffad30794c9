#include "sun/daylight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "sun/great_circle.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
constexpr int kHalvings = 14;  // 10 minutes / 16384: well under a second
// Paths and path days kept for the run: far more than a run asks for
// (a few paths, each for a year or so of days), a few megabytes at most.
constexpr std::size_t kKeptPaths = 64;
constexpr std::size_t kKeptPathDays = 8192;

// A direction from the Earth's centre in the Earth's frame: x towards
// latitude 0 and longitude 0, y towards longitude 90 E, z to the north pole.
struct Direction {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The points as directions, worked out once for the whole day: the cosine
// of the Sun's zenith angle at a point is then the dot product of its
// direction and the Sun's, three products a point at each moment.
std::vector<Direction> directions_of(std::span<const GeoPoint> points) {
    std::vector<Direction> directions;
    directions.reserve(points.size());
    for (const GeoPoint& point : points) {
        const double latitude_rad = point.latitude_deg * kRadPerDeg;
        const double longitude_rad = point.longitude_deg * kRadPerDeg;
        directions.push_back({std::cos(latitude_rad) * std::cos(longitude_rad),
                              std::cos(latitude_rad) * std::sin(longitude_rad),
                              std::sin(latitude_rad)});
    }
    return directions;
}

// The direction of the Sun at the moment. With H = θ + λ − α the hour angle
// (θ the Greenwich sidereal angle, α the right ascension), cos z = sin φ
// sin δ + cos φ cos δ cos H, and cos(θ − α + λ) = cos(θ − α) cos λ −
// sin(θ − α) sin λ: the dot product of the point's direction with this one.
Direction sun_direction(const UtcDate& date, double hours) {
    const SunPlace sun = sun_place({date.year, date.month, date.day, hours});
    const double declination_rad = sun.declination_deg * kRadPerDeg;
    const double greenwich_hour_angle_rad =
        (sun.greenwich_sidereal_deg - sun.right_ascension_deg) * kRadPerDeg;
    const double cos_declination = std::cos(declination_rad);
    return {cos_declination * std::cos(greenwich_hour_angle_rad),
            -cos_declination * std::sin(greenwich_hour_angle_rad), std::sin(declination_rad)};
}

// How far the lowest Sun over the points stands above the limit, as a
// difference of cosines: positive when every point is lit.
double margin(const std::vector<Direction>& points, const Direction& sun, double cos_limit) {
    double lowest = 2.0;
    for (const Direction& point : points)
        lowest = std::min(lowest, point.x * sun.x + point.y * sun.y + point.z * sun.z);
    return lowest - cos_limit;
}

double change_between(const std::vector<Direction>& points, const UtcDate& date, double cos_limit,
                      double lit_h, double dark_h) {
    for (int i = 0; i < kHalvings; ++i) {
        const double middle_h = 0.5 * (lit_h + dark_h);
        if (margin(points, sun_direction(date, middle_h), cos_limit) >= 0.0)
            lit_h = middle_h;
        else
            dark_h = middle_h;
    }
    return 0.5 * (lit_h + dark_h);
}

int scan_steps() {
    return static_cast<int>(std::ceil(24.0 * 60.0 / kDaylightScanStep_min));
}

// The Sun's direction at each moment of the day's scan, from 0 to 24 hours:
// the same for every set of points of the date.
std::vector<Direction> scan_suns(const UtcDate& date) {
    const int steps = scan_steps();
    std::vector<Direction> suns;
    suns.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) suns.push_back(sun_direction(date, k * (24.0 / steps)));
    return suns;
}

std::vector<HourInterval> intervals_of(const std::vector<Direction>& points, const UtcDate& date,
                                       double zenith_limit_deg,
                                       const std::vector<Direction>& suns) {
    std::vector<HourInterval> intervals;
    if (points.empty()) return intervals;
    const double cos_limit = std::cos(zenith_limit_deg * kRadPerDeg);
    const int steps = scan_steps();
    const double step_h = 24.0 / steps;

    double previous_h = 0.0;
    bool previous_lit = margin(points, suns[0], cos_limit) >= 0.0;
    double begin_h = 0.0;
    for (int k = 1; k <= steps; ++k) {
        const double now_h = k * step_h;
        const bool lit = margin(points, suns[static_cast<std::size_t>(k)], cos_limit) >= 0.0;
        if (lit != previous_lit) {
            const double change_h =
                lit ? change_between(points, date, cos_limit, now_h, previous_h)
                    : change_between(points, date, cos_limit, previous_h, now_h);
            if (lit)
                begin_h = change_h;
            else if (change_h > begin_h)
                intervals.push_back({begin_h, change_h});
        }
        previous_h = now_h;
        previous_lit = lit;
    }
    if (previous_lit) intervals.push_back({begin_h, 24.0});
    return intervals;
}

template <std::size_t N>
bool all_finite(const std::array<double, N>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The directions of a path's points, kept for the last paths asked for: a
// run asks for the same few paths on many dates.
std::shared_ptr<const std::vector<Direction>> path_directions(const GeoPoint& transmitter,
                                                              const GeoPoint& receiver) {
    using Ends = std::array<double, 4>;
    static std::mutex lock;
    static std::map<Ends, std::shared_ptr<const std::vector<Direction>>> kept;
    const Ends ends{transmitter.latitude_deg, transmitter.longitude_deg, receiver.latitude_deg,
                    receiver.longitude_deg};
    if (!all_finite(ends))
        return std::make_shared<const std::vector<Direction>>(
            directions_of(great_circle_points(transmitter, receiver)));
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = kept.find(ends);
        if (found != kept.end()) return found->second;
    }
    auto directions = std::make_shared<const std::vector<Direction>>(
        directions_of(great_circle_points(transmitter, receiver)));
    std::lock_guard<std::mutex> hold(lock);
    if (kept.size() >= kKeptPaths) kept.clear();
    kept.emplace(ends, directions);
    return directions;
}

PathDaylight worked_out_daylight(const GeoPoint& transmitter, const GeoPoint& receiver,
                                 const UtcDate& date, double zenith_limit_deg) {
    const std::vector<Direction> suns = scan_suns(date);
    PathDaylight lit;
    lit.whole_path =
        intervals_of(*path_directions(transmitter, receiver), date, zenith_limit_deg, suns);
    lit.transmitter_end =
        intervals_of(directions_of({&transmitter, 1}), date, zenith_limit_deg, suns);
    lit.receiver_end = intervals_of(directions_of({&receiver, 1}), date, zenith_limit_deg, suns);
    return lit;
}

}  // namespace

std::vector<HourInterval> sunlit_intervals(std::span<const GeoPoint> points, const UtcDate& date,
                                           double zenith_limit_deg) {
    if (points.empty()) return {};
    return intervals_of(directions_of(points), date, zenith_limit_deg, scan_suns(date));
}

PathDaylight path_daylight(const GeoPoint& transmitter, const GeoPoint& receiver,
                           const UtcDate& date, double zenith_limit_deg) {
    // What was worked out for the path, the date and the limit, kept for the
    // run: the guides, the finder, the quiet-day curve's days and the
    // listing's threads ask for the same path's days again and again.
    using Key = std::array<double, 8>;
    static std::mutex lock;
    static std::map<Key, PathDaylight> kept;
    const Key key{transmitter.latitude_deg,       transmitter.longitude_deg,
                  receiver.latitude_deg,          receiver.longitude_deg,
                  static_cast<double>(date.year), static_cast<double>(date.month),
                  static_cast<double>(date.day),  zenith_limit_deg};
    // A key that is not a number would compare equal to any other.
    if (!all_finite(key)) return worked_out_daylight(transmitter, receiver, date, zenith_limit_deg);
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = kept.find(key);
        if (found != kept.end()) return found->second;
    }
    PathDaylight worked_out = worked_out_daylight(transmitter, receiver, date, zenith_limit_deg);
    std::lock_guard<std::mutex> hold(lock);
    if (kept.size() >= kKeptPathDays) kept.clear();
    kept.emplace(key, worked_out);
    return worked_out;
}
