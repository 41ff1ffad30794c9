#include "plot/recording/recording_file.h"

#include <cmath>
#include <optional>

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

// Why the samples read cannot be plotted, or nothing when they can.
std::optional<std::string> refusal_of(const SamplesRead& read, const SampleTable& table) {
    if (read.kept == 0) return "The file holds no complete sample: nothing loaded.";
    if (!read.all_finite) return "A time or level is too large to use: recording not loaded.";
    if (read.max_level == 0.0f)
        return "The largest level is 0, so the levels cannot be scaled: recording not loaded.";
    const Sample& first = table.samples[0];
    const Sample& last = table.samples[static_cast<std::size_t>(read.kept - 1)];
    if (first.time == last.time)
        return "First and last times are equal: no time range to plot. Recording not loaded.";
    return std::nullopt;
}

// Scales every kept level; false when a scaled level is not finite (a huge
// level over a tiny largest one).
bool normalise_levels(SampleTable& table, int kept, float max_level) {
    bool finite = true;
    for (int i = 0; i < kept; ++i) {
        float& level = table.samples[static_cast<std::size_t>(i)].level;
        level = normalised_level(level, max_level);
        finite = finite && std::isfinite(level);
    }
    return finite;
}

std::string note_of(const SamplesRead& read) {
    if (read.samples_in_file > read.kept)
        return "The file holds " + std::to_string(read.samples_in_file) +
               " samples; only the first 8001 are loaded.";
    if (read.incomplete_end) return "The data end inside a sample: that last sample is left out.";
    return {};
}

}  // namespace

RecordingLoad load_recording_file(const std::string& file_name, SampleTable& table,
                                  const std::function<bool()>& stop_requested) {
    table.last_index = 0;
    RecordingRead read = read_recording_file(file_name, table, stop_requested);
    if (read.outcome != RecordingOutcome::loaded) return {read.outcome, read.message};
    if (std::optional<std::string> refusal = refusal_of(read.samples, table))
        return {RecordingOutcome::refused, *refusal};
    if (!normalise_levels(table, read.samples.kept, read.samples.max_level))
        return {RecordingOutcome::refused,
                "A scaled level is too large to use: recording not loaded."};
    table.last_index = static_cast<int16_t>(read.samples.kept - 1);
    table.cursor_index = static_cast<int16_t>(table.last_index / 2);
    return {RecordingOutcome::loaded, note_of(read.samples)};
}
