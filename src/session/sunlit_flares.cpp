#include "session/sunlit_flares.h"

#include <fstream>
#include <string_view>

#include "flares/flare_day.h"
#include "recording/key_value_header.h"
#include "sun/daylight.h"
#include "sun/geo_coordinate.h"
#include "sun/transmitters.h"

namespace {

// Header lines are looked for among this many first lines only.
constexpr int kHeaderLinesRead = 40;

std::optional<GeoPoint> receiver_of(const std::filesystem::path& recording) {
    std::ifstream in(recording);
    std::optional<double> latitude, longitude;
    std::string line;
    for (int n = 0; n < kHeaderLinesRead && std::getline(in, line); ++n) {
        std::string_view key, value;
        if (!split_header_line(line, key, value)) continue;
        if (key == "Latitude" || key == "Longitude") {
            bool is_latitude = key == "Latitude";
            CoordinateRead read =
                read_coordinate(value, is_latitude ? GeoAxis::latitude : GeoAxis::longitude);
            if (read.read) (is_latitude ? latitude : longitude) = read.degrees;
        }
    }
    if (!latitude || !longitude) return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

// A flare's hours from its begin to its end, the max standing in for a
// missing end or begin; nothing without any time.
std::optional<HourInterval> flare_hours(const Flare& flare) {
    const std::optional<FlareTime>& first = flare.begin ? flare.begin : flare.max;
    const std::optional<FlareTime>& last = flare.end ? flare.end : flare.max;
    if (!first || !last) return std::nullopt;
    return HourInterval{first->hours, std::max(first->hours, last->hours)};
}

}  // namespace

PathEnds path_ends_of(const std::string& station, const std::filesystem::path& recording) {
    PathEnds ends;
    if (std::optional<Transmitter> transmitter = find_transmitter(station))
        ends.transmitter = transmitter->position;
    ends.receiver = receiver_of(recording);
    return ends;
}

std::vector<HourInterval> path_sunlit_hours(const CivilDate& date, const PathEnds& ends) {
    UtcDate day{date.year, date.month, date.day};
    if (ends.transmitter && ends.receiver)
        return path_daylight(*ends.transmitter, *ends.receiver, day).whole_path;
    const std::optional<GeoPoint>& end = ends.transmitter ? ends.transmitter : ends.receiver;
    if (end) return sunlit_intervals(std::span<const GeoPoint>(&*end, 1), day);
    return {{0.0, 24.0}};
}

std::vector<HourInterval> sunlit_flare_hours(const CivilDate& date, const PathEnds& ends,
                                             const std::vector<std::filesystem::path>& folders,
                                             const std::string& named_file) {
    FlareDay day = read_flare_day({date.year, date.month, date.day}, folders, named_file);
    std::vector<HourInterval> sunlit, disturbed;
    bool sunlit_known = false;
    for (const Flare& flare : day.flares) {
        if (!is_c_class_or_above(flare)) continue;
        std::optional<HourInterval> hours = flare_hours(flare);
        if (!hours) continue;
        hours->end_h += kSidAfterFlare_h;
        if (!sunlit_known) sunlit = path_sunlit_hours(date, ends), sunlit_known = true;
        for (const HourInterval& lit : sunlit) {
            if (hours->begin_h <= lit.end_h && hours->end_h >= lit.begin_h) {
                disturbed.push_back(*hours);
                break;
            }
        }
    }
    return disturbed;
}
