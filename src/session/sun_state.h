// What the program keeps of the Sun for the loaded day: the X-ray flux
// found for the form's date, the path's sunlit hours and the check of the
// recording's clock against the flux. Worked out when the guides ask for it
// and again when the day, the folder, the station or the recording change.
#pragma once

#include <string>
#include <vector>

#include "analysis/clock_check.h"
#include "session/loaded_recording.h"
#include "sun/daylight.h"
#include "xray/xray_day.h"

// What the user named for the Sun's layers; empty: found as described.
struct SunSettings {
    std::string xray_file;      // --xray-file: the flux file, whatever its name
    std::string receiver_text;  // --receiver LAT,LON: else the recording header's position
    std::string flare_file;     // --flares: the flare list, whatever its name and folder
};

// The day's flux in hours of the form's date, ready for the strip.
struct FluxHours {
    std::vector<double> time_h;
    std::vector<double> long_Wm2;  // NaN where the file had no long-band value
};

struct SunDay {
    bool flux_found = false;
    XrayDay xray;
    FluxHours flux;
    std::string xray_line;  // "X-ray flux: GOES-15, ..." or why there is none
    bool daylight_known = false;
    PathDaylight daylight;
    std::string sunlit_line;        // UTF-8, for standard error
    std::string sunlit_line_ascii;  // for row 24
    bool clock_checked = false;     // false without a flux
    ClockEstimate clock;
    std::string clock_line;  // "Clock: ..." or why the check was not made
};

struct SunCache {
    bool worked_out = false;
    LoadedDayKey key;
    SunDay day;
    int line_shown = 0;  // the line the next U shows
};
