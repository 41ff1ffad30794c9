#include "plot/recording_load.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "plot/recording_reader.h"

namespace {

std::string read_failure_message(int error) {
    return "Reading the file failed (" + std::string(std::strerror(error)) +
           "): recording not loaded.";
}

// Why the samples read cannot be plotted, or nothing when they can.
std::optional<std::string> refusal_of(const RecordingRead& read, const SampleTable& table) {
    if (read.read_error) return read_failure_message(read.read_error);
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

std::string note_of(const RecordingRead& read) {
    if (read.samples_in_file > read.kept)
        return "The file holds " + std::to_string(read.samples_in_file) +
               " samples; only the first 8001 are loaded.";
    if (read.incomplete_end) return "The data end inside a sample: that last sample is left out.";
    return {};
}

}  // namespace

float normalised_level(float level, float max_level) {
    return static_cast<float>(static_cast<double>(level) * static_cast<double>(kTopLevel) /
                              static_cast<double>(max_level));
}

LoadResult load_recording(const std::string& file_name, RecordingFormat format,
                          SampleTable& table) {
    table.last_index = 0;
    RecordingRead read = read_recording(file_name, format, table);
    LoadResult result;
    result.opened = read.opened;
    if (!read.opened) return result;
    if (std::optional<std::string> refusal = refusal_of(read, table)) {
        result.message = *refusal;
        return result;
    }
    if (!normalise_levels(table, read.kept, read.max_level)) {
        result.message = "A scaled level is too large to use: recording not loaded.";
        return result;
    }
    table.last_index = static_cast<int16_t>(read.kept - 1);
    table.cursor_index = static_cast<int16_t>(table.last_index / 2);
    result.usable = true;
    result.message = note_of(read);
    return result;
}
