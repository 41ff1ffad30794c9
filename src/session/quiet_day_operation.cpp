#include "session/quiet_day_operation.h"

#include <cmath>
#include <memory>

#include "analysis/finder.h"
#include "analysis/quiet_day_text.h"
#include "common/cp437.h"
#include "flares/flare_day.h"
#include "recording/level_facts.h"
#include "recording/recording_read.h"
#include "session/event_search.h"
#include "session/folder_recordings.h"
#include "session/sunlit_flares.h"

namespace {

// The level the load gives the day's largest sample.
constexpr double kLoadedLargestLevel = 4.9f;

QuietDate quiet_date(const CivilDate& date) {
    return {date.year, date.month, date.day};
}

// What every day of the path shares: where its flare lists are, the path's
// ends and the scale the days are compared on (the loaded day's).
struct PathDays {
    std::string station;
    PathEnds ends;
    std::vector<std::filesystem::path> flare_folders;
    std::string flare_file;  // --flares
    bool additive = false;
};

// A day's samples reduced to minutes.
DayMinutes minutes_of(std::span<const Sample> samples, bool additive, double level_factor = 1.0) {
    DayMinutesBuilder builder(additive);
    for (const Sample& sample : samples)
        builder.add_sample(sample.time, static_cast<float>(sample.level * level_factor));
    return builder.finish();
}

// The hours of the day left out of the curve: its listed flares' while the
// path was sunlit, as long as a SID lasts; the disturbances the finder
// proposes in its samples; and, on an additive scale, its clipped stretches,
// whose levels say only that the signal lay beyond them.
std::vector<LeftOutHours> left_out_hours(const CivilDate& date, std::span<const Sample> samples,
                                         const std::vector<ClippedStretch>& clipped,
                                         const PathDays& path) {
    std::vector<LeftOutHours> left_out;
    for (const HourInterval& hours :
         sunlit_flare_hours(date, path.ends, path.flare_folders, path.flare_file))
        left_out.push_back({static_cast<float>(hours.begin_h), static_cast<float>(hours.end_h)});
    // The day is searched as the finder searches another path of a day: its
    // series, sunlit hours and flares, without a flux.
    OtherPath day;
    day.series.reserve(samples.size());
    for (const Sample& sample : samples) day.series.push_back({sample.time, sample.level});
    day.additive_level = path.additive;
    for (const HourInterval& lit : path_sunlit_hours(date, path.ends))
        day.sunlit.push_back({static_cast<float>(lit.begin_h), static_cast<float>(lit.end_h)});
    FlareDay flares =
        read_flare_day({date.year, date.month, date.day}, path.flare_folders, path.flare_file);
    FinderInput input = finder_input_of(day, SunDay{}, flares.flares);
    for (const Proposal& proposal : find_disturbances(input).proposals)
        left_out.push_back({proposal.begin_h, proposal.end_h});
    for (const ClippedStretch& stretch : clipped) {
        if (stretch.first_index < 0 ||
            static_cast<std::size_t>(stretch.last_index) >= samples.size())
            continue;
        left_out.push_back({samples[static_cast<std::size_t>(stretch.first_index)].time,
                            samples[static_cast<std::size_t>(stretch.last_index)].time});
    }
    return left_out;
}

// Offers one recording of the station to the curve: without reading its
// samples when its date decides.
void offer_day(QuietDayAccumulator& days, const FolderRecording& recording, const PathDays& path) {
    QuietDate date = quiet_date(recording.date);
    if (days.verdict_before_samples(date)) {
        days.add_day({date, {}}, {});
        return;
    }
    RecordingRead read = read_recording_file(recording.path.string(), path.station);
    if (read.outcome != RecordingOutcome::loaded || !read.dated) {
        days.add_day({date, {}}, {});  // no usable samples: too few
        return;
    }
    std::span<const Sample> samples(read.series.samples);
    std::vector<ClippedStretch> clipped;
    if (path.additive) clipped = clipped_stretches(samples);
    DayFacts facts{date, left_out_hours(recording.date, samples, clipped, path)};
    days.add_day(facts, minutes_of(samples, path.additive));
}

// The centre and band at the loaded day's level, in the table's levels: from
// dB for levels that are ratios, from the file's own units (scaled as the
// load scaled the day) for additive levels.
OverlayCurve overlay_of(const QuietDayCurve& curve, float offset, const LevelFacts& levels) {
    OverlayCurve overlay;
    if (!curve.available || std::isnan(offset)) return overlay;
    double to_table =
        levels.largest_level != 0.0f ? kLoadedLargestLevel / levels.largest_level : 1.0;
    auto table_level = [&](float value) {
        if (levels.additive) return static_cast<float>((value + offset) * to_table);
        return std::pow(10.0f, (value + offset) / 10.0f);
    };
    for (int i = 0; i < kMinutesOfDay; ++i) {
        std::size_t m = static_cast<std::size_t>(i);
        overlay.centre.push_back(table_level(curve.centre_db[m]));
        overlay.low.push_back(table_level(curve.low_db[m]));
        overlay.high.push_back(table_level(curve.high_db[m]));
    }
    return overlay;
}

QuietDayResult without_date() {
    QuietDayResult result;
    result.screen_summary = result.stream_summary =
        "Quiet-day curve: none, the recording gives no date and station.";
    return result;
}

}  // namespace

QuietDayResult seek_quiet_day(const ProgramState& state, int span_days) {
    if (!is_loaded(state.loaded)) return without_date();
    const std::filesystem::path& loaded_path = state.loaded.path;
    std::optional<FolderRecording> loaded = folder_recording_of(loaded_path);
    if (!loaded) return without_date();
    QuietDayResult result;
    result.sought = true;
    result.station = loaded_station_of(state.form.station_id, *loaded);
    const LevelFacts& levels = state.loaded.facts.levels;
    const std::filesystem::path& folder = state.loaded.folder;
    PathDays path{result.station,
                  path_ends_of(result.station, loaded_path),
                  {folder, "."},
                  state.sun_settings.flare_file,
                  levels.additive};
    QuietDayOptions options;
    options.span_days = span_days;
    options.additive = levels.additive;
    QuietDayAccumulator days(quiet_date(loaded->date), options);
    scan_folder_recordings(folder, [&](const FolderRecording& recording) {
        if (!records_station(recording, result.station)) return;
        if (recording.day_number != loaded->day_number) ++result.other_days_found;
        offer_day(days, recording, path);
    });
    result.curve = days.finish();
    // The loaded day in the units of the others: on an additive scale its
    // levels as the file gave them, undoing the load's scaling.
    const SampleTable& table = state.loaded.table;
    std::span<const Sample> samples(table.samples.data(),
                                    static_cast<std::size_t>(table.last_index) + 1);
    double to_file = levels.additive && levels.largest_level != 0.0f
                         ? levels.largest_level / kLoadedLargestLevel
                         : 1.0;
    std::vector<Sample> file_levels(samples.begin(), samples.end());
    for (Sample& sample : file_levels) sample.level = static_cast<float>(sample.level * to_file);
    std::vector<LeftOutHours> loaded_left_out =
        left_out_hours(loaded->date, file_levels, levels.clipped, path);
    float offset =
        day_offset_db(result.curve, minutes_of(file_levels, levels.additive), loaded_left_out);
    result.overlay = overlay_of(result.curve, offset, levels);
    std::string shown_station = cp437_from_utf8(result.station);
    result.screen_summary = quiet_day_summary(result.curve, shown_station, SummaryForm::screen);
    result.stream_summary = quiet_day_summary(result.curve, result.station, SummaryForm::stream);
    return result;
}

QuietDayShown quiet_day_for_view(ProgramState& state) {
    QuietDayCache& cache = state.quiet_day;
    LoadedDayKey key =
        day_key(state.loaded, state.form.station_id + "|" + std::to_string(cache.span_days) + "|" +
                                  state.sun_settings.flare_file);
    if (cache.result && cache.key == key) return {cache.result.get(), false};
    cache.key = key;
    cache.result = std::make_shared<const QuietDayResult>(seek_quiet_day(state, cache.span_days));
    return {cache.result.get(), true};
}

bool quiet_day_worth_saying(const QuietDayResult& result) {
    return result.sought && result.other_days_found > 0;
}
