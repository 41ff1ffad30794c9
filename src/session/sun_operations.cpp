// The day's flux, the path's daylight and the clock check for the state.
#include "session/sun_operations.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "common/cp437.h"
#include "session/level_kind.h"
#include "session/view_inputs.h"
#include "sun/daylight_message.h"
#include "sun/geo_coordinate.h"
#include "sun/transmitters.h"
#include "xray/xray_summary.h"

namespace {

std::optional<XrayDate> xray_date_of(const EventForm& form) {
    std::optional<FlareDate> date = flare_date_of(form);
    if (!date) return std::nullopt;
    XrayDate xray{date->year, date->month, date->day};
    if (!is_valid_date(xray)) return std::nullopt;
    return xray;
}

LoadedDayKey key_of(const ProgramState& state) {
    const EventForm& f = state.form;
    return day_key(state.loaded, f.year + "|" + f.month + "|" + f.day + "|" + f.station_id + "|" +
                                     state.sun_settings.xray_file + "|" +
                                     state.sun_settings.receiver_text);
}

FluxHours flux_hours_of(const XrayFlux& flux, const XrayDate& date) {
    FluxHours hours;
    const double day_start_s = start_of_day_s(date);
    hours.time_h.reserve(flux.samples.size());
    hours.long_Wm2.reserve(flux.samples.size());
    for (const XraySample& sample : flux.samples) {
        hours.time_h.push_back((sample.time_s - day_start_s) / 3600.0);
        hours.long_Wm2.push_back(sample.long_Wm2);
    }
    return hours;
}

void find_flux(ProgramState& state, const std::optional<XrayDate>& date, SunDay& day) {
    if (!date) {
        day.xray_line = "No X-ray flux: the form's year, month and day are not a date";
        return;
    }
    const std::string& named = state.sun_settings.xray_file;
    if (named.empty()) {
        std::vector<std::filesystem::path> folders = {loaded_folder(state.loaded), "."};
        day.xray = find_xray_day(*date, folders);
    } else {
        day.xray = read_xray_day(*date, named);
    }
    day.flux_found = !day.xray.flux.samples.empty();
    day.xray_line =
        day.flux_found ? xray_summary_sentence(summarize_xray(day.xray.flux)) : day.xray.problem;
    if (day.flux_found) day.flux = flux_hours_of(day.xray.flux, *date);
}

void find_daylight(const ProgramState& state, const std::optional<XrayDate>& date, SunDay& day) {
    const std::string& station = state.form.station_id;
    std::optional<Transmitter> transmitter = find_transmitter(station);
    ReceiverPosition receiver = receiver_position(state.sun_settings, state.loaded.facts);
    std::string why_not;
    if (!date)
        why_not = "the form's year, month and day are not a date";
    else if (!transmitter)
        why_not = "the station '" + station + "' is not in the transmitter table";
    else if (!receiver.position)
        why_not = receiver.reason;
    if (!why_not.empty()) {
        day.sunlit_line = day.sunlit_line_ascii = "Path daylight not known: " + why_not;
        return;
    }
    day.daylight_known = true;
    day.daylight = path_daylight(transmitter->position, *receiver.position,
                                 UtcDate{date->year, date->month, date->day});
    day.sunlit_line = path_sunlit_message(transmitter->call_sign, day.daylight.whole_path);
    day.sunlit_line_ascii =
        path_sunlit_message(transmitter->call_sign, day.daylight.whole_path, MessageText::ascii);
}

void check_day_clock(const SampleTable& table, SunDay& day, const LevelFacts& levels) {
    if (!day.flux_found) {
        day.clock_line = "Clock: not checked, no X-ray flux for the day";
        return;
    }
    std::vector<float> time_h, level;
    for (int i = 0; i <= table.last_index && table.last_index >= 1; ++i) {
        time_h.push_back(table.samples[static_cast<std::size_t>(i)].time);
        level.push_back(table.samples[static_cast<std::size_t>(i)].level);
    }
    ClockInputs inputs{time_h, level, day.flux.time_h, day.flux.long_Wm2, std::nullopt};
    inputs.additive_level = levels_are_additive(table, &levels);
    if (day.daylight_known) {
        std::vector<ClockWindow> windows;
        for (const HourInterval& lit : day.daylight.whole_path)
            windows.push_back({lit.begin_h, lit.end_h});
        inputs.sunlit = windows;
    }
    day.clock = check_clock(inputs);
    day.clock_checked = true;
    day.clock_line = clock_message(day.clock);
}

}  // namespace

ReceiverPosition read_receiver_text(const std::string& text) {
    ReceiverPosition result;
    std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        result.reason = "a receiver position is LAT,LON, as 36.83,10.14";
        return result;
    }
    CoordinateRead latitude = read_coordinate(text.substr(0, comma), GeoAxis::latitude);
    CoordinateRead longitude = read_coordinate(text.substr(comma + 1), GeoAxis::longitude);
    if (!latitude.read || !longitude.read) {
        result.reason = "the receiver position '" + text +
                        "' cannot be read: " + (latitude.read ? longitude : latitude).reason;
        return result;
    }
    result.position = GeoPoint{latitude.degrees, longitude.degrees};
    return result;
}

ReceiverPosition receiver_position(const SunSettings& settings, const RecordingFacts& header) {
    if (!settings.receiver_text.empty()) return read_receiver_text(settings.receiver_text);
    ReceiverPosition result;
    if (header.latitude.empty() || header.longitude.empty()) {
        result.reason = "no receiver position (the header gives none; --receiver LAT,LON)";
        return result;
    }
    CoordinateRead latitude = read_coordinate(header.latitude, GeoAxis::latitude);
    CoordinateRead longitude = read_coordinate(header.longitude, GeoAxis::longitude);
    if (!latitude.read || !longitude.read) {
        result.reason = "the header's receiver position cannot be read";
        return result;
    }
    result.position = GeoPoint{latitude.degrees, longitude.degrees};
    return result;
}

const SunDay& sun_day(ProgramState& state, bool work_again) {
    LoadedDayKey key = key_of(state);
    SunCache& cache = state.sun;
    if (!work_again && cache.worked_out && cache.key == key) return cache.day;
    cache.worked_out = true;
    cache.key = key;
    cache.day = SunDay{};
    std::optional<XrayDate> date = xray_date_of(state.form);
    find_flux(state, date, cache.day);
    find_daylight(state, date, cache.day);
    check_day_clock(state.loaded.table, cache.day, state.loaded.facts.levels);
    return cache.day;
}

std::string sun_line(const SunDay& day, int which) {
    switch (which % kSunLineCount) {
        case 0: return cp437_from_utf8(day.xray_line);
        case 1: return cp437_from_utf8(day.clock_line);
        default: return day.sunlit_line_ascii;
    }
}
