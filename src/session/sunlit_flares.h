// The hours of a day of a path that its listed flares may have disturbed:
// those minutes are no quiet minutes, whatever the trace shows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recording/utc_time.h"
#include "sun/daylight.h"
#include "sun/solar_position.h"

// The ends of a path as far as they are known: the transmitter from the
// station's call sign, the receiver from the recording's header.
struct PathEnds {
    std::optional<GeoPoint> transmitter;
    std::optional<GeoPoint> receiver;
};

// The path's ends for the station and the recording's own header lines
// ("# Latitude = 36.83", "# Longitude = 10.14"), read from its first lines.
PathEnds path_ends_of(const std::string& station, const std::filesystem::path& recording);

// A SID lasts this long after its flare's end: the ionosphere recovers over
// tens of minutes once the flux has fallen (docs/quiet-day.md).
constexpr double kSidAfterFlare_h = 1.0;

// The hours the path is sunlit on the date: the whole great circle when
// both ends are known, else the known end's hours, else the whole day, so
// that an unknown path never lets a flare's hours into its own reference.
std::vector<HourInterval> path_sunlit_hours(const CivilDate& date, const PathEnds& ends);

// The hours of each flare of class C or above of the date's list (the named
// file, else the lists looked for in the folders, as the guides look) that
// overlap the path's sunlit hours, from its begin (its max when the begin is
// not known) to kSidAfterFlare_h after its end (its max when the end is not
// known): as long as its SID may last.
std::vector<HourInterval> sunlit_flare_hours(const CivilDate& date, const PathEnds& ends,
                                             const std::vector<std::filesystem::path>& folders,
                                             const std::string& named_file = {});
