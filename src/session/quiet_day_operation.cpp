#include "session/quiet_day_operation.h"

#include <cmath>
#include <memory>

#include "analysis/quiet_day_text.h"
#include "common/cp437.h"
#include "recording/recording_read.h"
#include "session/folder_recordings.h"
#include "session/sunlit_flares.h"

namespace {

QuietDate quiet_date(const CivilDate& date) {
    return {date.year, date.month, date.day};
}

// A day's samples reduced to minutes.
DayMinutes minutes_of(const Sample* samples, std::size_t count) {
    DayMinutesBuilder builder;
    for (std::size_t i = 0; i < count; ++i) builder.add_sample(samples[i].time, samples[i].level);
    return builder.finish();
}

// Offers one recording of the station to the curve: without reading its
// samples when its date or its flares decide.
void offer_day(QuietDayAccumulator& days, const FolderRecording& recording,
               const std::string& station, const PathEnds& ends,
               const std::vector<std::filesystem::path>& flare_folders) {
    DayFacts facts{quiet_date(recording.date), false};
    if (days.verdict_before_samples(facts)) {
        days.add_day(facts, {});
        return;
    }
    facts.strong_flare_in_sunlight =
        strong_flare_in_sunlit_hours(recording.date, ends, flare_folders);
    if (days.verdict_before_samples(facts)) {
        days.add_day(facts, {});
        return;
    }
    RecordingRead read = read_recording_file(recording.path.string(), station);
    if (read.outcome != RecordingOutcome::loaded || !read.dated) {
        days.add_day(facts, {});  // no usable samples: too few
        return;
    }
    days.add_day(facts, minutes_of(read.series.samples.data(), read.series.samples.size()));
}

// The centre and band at the loaded day's level, as linear levels.
OverlayCurve overlay_of(const QuietDayCurve& curve, float offset_db) {
    OverlayCurve overlay;
    if (!curve.available || std::isnan(offset_db)) return overlay;
    auto linear = [offset_db](float db) { return std::pow(10.0f, (db + offset_db) / 10.0f); };
    for (int i = 0; i < kMinutesOfDay; ++i) {
        std::size_t m = static_cast<std::size_t>(i);
        overlay.centre.push_back(linear(curve.centre_db[m]));
        overlay.low.push_back(linear(curve.low_db[m]));
        overlay.high.push_back(linear(curve.high_db[m]));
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
    QuietDayOptions options;
    options.span_days = span_days;
    QuietDayAccumulator days(quiet_date(loaded->date), options);
    PathEnds ends = path_ends_of(result.station, loaded_path);
    const std::filesystem::path& folder = state.loaded.folder;
    std::vector<std::filesystem::path> flare_folders = {folder, "."};
    scan_folder_recordings(folder, [&](const FolderRecording& recording) {
        if (!records_station(recording, result.station)) return;
        if (recording.day_number != loaded->day_number) ++result.other_days_found;
        offer_day(days, recording, result.station, ends, flare_folders);
    });
    result.curve = days.finish();
    const SampleTable& table = state.loaded.table;
    float offset_db = day_offset_db(
        result.curve,
        minutes_of(table.samples.data(), static_cast<std::size_t>(table.last_index) + 1));
    result.overlay = overlay_of(result.curve, offset_db);
    std::string shown_station = cp437_from_utf8(result.station);
    result.screen_summary = quiet_day_summary(result.curve, shown_station, SummaryForm::screen);
    result.stream_summary = quiet_day_summary(result.curve, result.station, SummaryForm::stream);
    return result;
}

QuietDayShown quiet_day_for_view(ProgramState& state) {
    QuietDayCache& cache = state.quiet_day;
    LoadedDayKey key =
        day_key(state.loaded, state.form.station_id + "|" + std::to_string(cache.span_days));
    if (cache.result && cache.key == key) return {cache.result.get(), false};
    cache.key = key;
    cache.result = std::make_shared<const QuietDayResult>(seek_quiet_day(state, cache.span_days));
    return {cache.result.get(), true};
}

bool quiet_day_worth_saying(const QuietDayResult& result) {
    return result.sought && result.other_days_found > 0;
}
