// The finder's inputs taken from a loaded recording and its Sun's day.
#include "session/event_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "session/level_kind.h"

namespace {

// The table's samples but those of clipped stretches, whose level says only
// that the signal lay beyond it: the finder sees a gap there, no disturbance.
std::vector<SeriesPoint> series_of(const SampleTable& table, const LevelFacts* levels) {
    std::vector<SeriesPoint> series;
    if (table.last_index < 1) return series;
    series.reserve(static_cast<std::size_t>(table.last_index) + 1);
    std::vector<bool> clipped(static_cast<std::size_t>(table.last_index) + 1, false);
    if (levels)
        for (const ClippedStretch& stretch : levels->clipped)
            for (int i = std::max<int>(0, stretch.first_index);
                 i <= std::min<int>(stretch.last_index, table.last_index); ++i)
                clipped[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i <= table.last_index; ++i)
        if (!clipped[static_cast<std::size_t>(i)])
            series.push_back({table.samples[i].time, table.samples[i].level});
    return series;
}

// The flares the finder can use: a begin and a max are needed to match a
// disturbance's onset with the flare's rise.
std::vector<FinderFlare> finder_flares(const std::vector<Flare>& flares) {
    std::vector<FinderFlare> usable;
    for (const Flare& flare : flares) {
        if (!flare.begin || !flare.max) continue;
        double end_h = flare.end ? flare.end->hours : flare.max->hours;
        usable.push_back({static_cast<float>(flare.begin->hours),
                          static_cast<float>(flare.max->hours), static_cast<float>(end_h),
                          flare.class_text});
    }
    return usable;
}

// The long band's values; those the file had not are left out.
std::vector<FluxPoint> finder_flux(const FluxHours& flux) {
    std::vector<FluxPoint> points;
    std::size_t count = std::min(flux.time_h.size(), flux.long_Wm2.size());
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (flux.long_Wm2[i] > 0.0)
            points.push_back(
                {static_cast<float>(flux.time_h[i]), static_cast<float>(flux.long_Wm2[i])});
    return points;
}

std::vector<HoursSpan> spans_of(const std::vector<HourInterval>& intervals) {
    std::vector<HoursSpan> spans;
    for (const HourInterval& lit : intervals)
        spans.push_back({static_cast<float>(lit.begin_h), static_cast<float>(lit.end_h)});
    return spans;
}

std::vector<HoursSpan> sunlit_of(const SunDay& sun) {
    if (!sun.daylight_known) return {};
    return spans_of(sun.daylight.whole_path);
}

// The hours either end of the path is sunlit: part of the path is.
std::vector<HoursSpan> part_sunlit_of(const SunDay& sun) {
    if (!sun.daylight_known) return {};
    std::vector<HoursSpan> part = spans_of(sun.daylight.transmitter_end);
    std::vector<HoursSpan> receiver = spans_of(sun.daylight.receiver_end);
    part.insert(part.end(), receiver.begin(), receiver.end());
    return part;
}

}  // namespace

FinderInput finder_input_of(const SampleTable& table, const SunDay& sun,
                            const std::vector<Flare>& flares, std::vector<SeriesPoint>& storage,
                            const LevelFacts* levels) {
    storage = series_of(table, levels);
    FinderInput input;
    input.series = storage;
    input.additive_level = levels_are_additive(table, levels);
    input.sunlit = sunlit_of(sun);
    input.part_sunlit = part_sunlit_of(sun);
    input.flares = finder_flares(flares);
    if (sun.flux_found) input.flux = finder_flux(sun.flux);
    // The check's offset is the flux's time less the recording's (a
    // recording that runs ahead is positive); the finder's is the other way.
    if (sun.clock_checked && sun.clock.outcome == ClockOutcome::estimated)
        input.clock_offset_min = static_cast<float>(-sun.clock.offset_min);
    return input;
}

FinderInput finder_input_of(const OtherPath& path, const SunDay& sun,
                            const std::vector<Flare>& flares) {
    FinderInput input;
    input.series = path.series;
    input.additive_level = path.additive_level;
    input.sunlit = path.sunlit;
    input.part_sunlit = path.part_sunlit;
    input.flares = finder_flares(flares);
    if (sun.flux_found) input.flux = finder_flux(sun.flux);
    return input;
}

void describe_search(EventSearch& search, const SunDay& sun, const FinderInput& input) {
    search.reason = search_reason_text(search.found);
    if (!sun.daylight_known)
        search.daylight_missing = sun.sunlit_line_ascii;
    else if (input.sunlit.empty())
        search.daylight_missing = "the path is not wholly sunlit at any hour of the day";
}

EventSearch search_events(const SampleTable& table, const SunDay& sun,
                          const std::vector<Flare>& flares, const std::vector<OtherPath>& others,
                          const LevelFacts* levels) {
    std::vector<SeriesPoint> series;
    std::vector<FinderInput> inputs = {finder_input_of(table, sun, flares, series, levels)};
    for (const OtherPath& other : others) inputs.push_back(finder_input_of(other, sun, flares));
    // The Sun's day has checked the loaded recording's clock already.
    std::vector<std::optional<ClockEstimate>> checks(inputs.size());
    if (sun.clock_checked) checks.front() = sun.clock;
    ReceiverDay day = find_receiver_day(inputs, checks);
    EventSearch search;
    search.found = std::move(day.paths.front());
    search.clock = day.clock;
    search.other_paths = static_cast<int>(others.size());
    describe_search(search, sun, inputs.front());
    return search;
}

std::string hhmm_of_hours(float hours) {
    long minutes = std::lround(static_cast<double>(hours) * 60.0);
    const int clamped = static_cast<int>(std::clamp(minutes, 0L, 24L * 60 - 1));
    const char text[] = {
        static_cast<char>('0' + clamped / 600), static_cast<char>('0' + clamped / 60 % 10),
        static_cast<char>('0' + clamped % 60 / 10), static_cast<char>('0' + clamped % 10)};
    return std::string(text, sizeof text);
}
