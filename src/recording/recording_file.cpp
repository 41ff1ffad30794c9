#include "recording/recording_file.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The level the largest sample is scaled to: the single-precision 4.9
// (4.900000095367432), not 5.0, so the top sample sits just under the top edge.
constexpr float kTopLevel = 4.9f;

// level × 4.9 ÷ max_level, formed in double precision from the single
// operands and rounded once to single precision.
float normalised_level(float level, float max_level) {
    return static_cast<float>(static_cast<double>(level) * static_cast<double>(kTopLevel) /
                              static_cast<double>(max_level));
}

// Why the samples read cannot be plotted, or none when they can. The first
// sample's level starts the largest, so that every level negative keeps the
// true largest; a tie changes nothing.
LoadRefusal refusal_of(std::span<const Sample> samples, float& max_level) {
    max_level = samples[0].level;
    bool all_finite = true;
    for (const Sample& sample : samples) {
        if (sample.level > max_level) max_level = sample.level;
        all_finite = all_finite && std::isfinite(sample.time) && std::isfinite(sample.level);
    }
    if (!all_finite) return LoadRefusal::not_finite;
    if (max_level == 0.0f) return LoadRefusal::zero_largest_level;
    if (samples.front().time == samples.back().time) return LoadRefusal::equal_times;
    return LoadRefusal::none;
}

// Scales every level; false when a scaled level is not finite (a huge level
// over a tiny largest one).
bool normalise_levels(std::span<Sample> samples, float max_level) {
    bool finite = true;
    for (Sample& sample : samples) {
        sample.level = normalised_level(sample.level, max_level);
        finite = finite && std::isfinite(sample.level);
    }
    return finite;
}

// Whether the levels as read are additive, and where they were clipped.
LevelFacts level_facts_of(const SeriesRead& read, float max_level) {
    LevelFacts facts;
    facts.additive = levels_additive(read.samples, read.additive_levels);
    facts.reversed = max_level < 0.0f;
    facts.largest_level = max_level;
    if (facts.additive) facts.clipped = clipped_stretches(read.samples);
    return facts;
}

LoadRefusal no_sample_refusal(const RecordingRead& read) {
    if (!read.dated) return LoadRefusal::no_complete_sample;
    if (read.series.untimed_values) return LoadRefusal::untimed_values;
    return LoadRefusal::no_usable_sample;
}

}  // namespace

RecordingLoad load_read_series(RecordingRead read, SampleTable& table) {
    RecordingLoad load;
    load.outcome = read.outcome;
    // The samples reach the table only once they are accepted; a refused
    // dated file leaves the earlier recording usable.
    load.table_untouched = read.series_read && read.dated;
    if (read.not_recording != NotRecording::none) {  // refused before anything was read
        load.refusal = LoadRefusal::not_a_recording;
        load.table_untouched = true;
    }
    load.read = std::move(read);
    if (load.outcome != RecordingOutcome::loaded) return load;
    std::span<Sample> samples(load.read.series.samples);
    float max_level = 0.0f;
    load.refusal = samples.empty() ? no_sample_refusal(load.read) : refusal_of(samples, max_level);
    // The levels' kind is read from the levels as the file gives them: the
    // scaling turns every level of a day of negative levels positive.
    if (load.refusal == LoadRefusal::none)
        load.levels = level_facts_of(load.read.series, max_level);
    if (load.refusal == LoadRefusal::none && !normalise_levels(samples, max_level))
        load.refusal = LoadRefusal::scaled_not_finite;
    if (load.refusal != LoadRefusal::none) {
        load.outcome = RecordingOutcome::refused;
        return load;
    }
    std::copy(samples.begin(), samples.end(), table.samples.begin());
    table.last_index = static_cast<int16_t>(samples.size() - 1);
    table.cursor_index = static_cast<int16_t>(table.last_index / 2);
    load.header = load.read.series.header;
    load.table_untouched = false;
    return load;
}

RecordingLoad load_recording_file(const std::string& file_name, SampleTable& table,
                                  std::string_view station_id,
                                  const std::function<bool()>& stop_requested) {
    table.last_index = 0;
    return load_read_series(read_recording_file(file_name, station_id, stop_requested), table);
}

RecordingLoad load_recording_path(const std::string& path, SampleTable& table,
                                  std::string_view station_id,
                                  const std::function<bool()>& stop_requested) {
    table.last_index = 0;
    return load_read_series(read_recording_path(path, station_id, stop_requested), table);
}

RecordingLoad load_recording_bytes(std::string_view bytes, SampleTable& table,
                                   std::string_view station_id) {
    table.last_index = 0;
    return load_read_series(read_recording_bytes(bytes, station_id), table);
}
