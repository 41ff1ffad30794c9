#include "plot/recording_reader.h"

#include <cmath>

#include "plot/recording_stream.h"

namespace {

bool table_full(const RecordingRead& read) {
    return read.kept >= kSampleCapacity;
}

void keep_sample(RecordingRead& read, SampleTable& table, Sample sample) {
    table.samples[static_cast<std::size_t>(read.kept)] = sample;
    // Starting from sample 0 rather than from 0 keeps the true largest level
    // when every level is negative; a tie changes nothing.
    if (read.kept == 0 || sample.level > read.max_level) read.max_level = sample.level;
    if (!std::isfinite(sample.time) || !std::isfinite(sample.level)) read.all_finite = false;
    ++read.kept;
    ++read.samples_in_file;
}

// Every line, an empty one too, is one sample.
void read_clock_time_samples(RecordingStream& stream, SampleTable& table, RecordingRead& read) {
    std::string line;
    line.reserve(64);
    while (peek_byte(stream) != kEndOfData) {
        if (table_full(read)) {
            skip_line(stream);
            ++read.samples_in_file;
            continue;
        }
        read_stripped_line(stream, line);
        keep_sample(read, table, clock_time_sample(line));
    }
}

void read_number_pair_samples(RecordingStream& stream, SampleTable& table, RecordingRead& read) {
    while (peek_byte(stream) != kEndOfData) {
        if (table_full(read)) {
            if (!skip_number_field(stream) || !skip_number_field(stream)) {
                read.incomplete_end = true;
                return;
            }
            ++read.samples_in_file;
            continue;
        }
        std::optional<float> time = read_number_field(stream);
        std::optional<float> level = time ? read_number_field(stream) : std::nullopt;
        if (!level) {
            read.incomplete_end = true;
            return;
        }
        keep_sample(read, table, {*time, *level});
    }
}

}  // namespace

FileLook look_at_recording(const std::string& file_name) {
    RecordingStream stream;
    if (!open_recording(stream, file_name)) return FileLook::not_opened;
    if (peek_byte(stream) == kEndOfData)
        return stream.read_error ? FileLook::read_failed : FileLook::no_data;
    RecordingFormat format = format_of_first_line(stream);
    if (stream.read_error) return FileLook::read_failed;
    return format == RecordingFormat::clock_time ? FileLook::clock_time : FileLook::number_pair;
}

RecordingRead read_recording(const std::string& file_name, RecordingFormat format,
                             SampleTable& table) {
    RecordingRead read;
    RecordingStream stream;
    if (!open_recording(stream, file_name)) return read;
    read.opened = true;
    if (format == RecordingFormat::clock_time)
        read_clock_time_samples(stream, table, read);
    else
        read_number_pair_samples(stream, table, read);
    read.read_error = stream.read_error;
    return read;
}
