#include "plot/recording/recording_read.h"

#include <cstring>

#include "plot/recording/clock_time_format.h"
#include "plot/recording/number_pair_format.h"

namespace {

std::string read_failure_message(int error) {
    return "Reading the file failed (" + std::string(std::strerror(error)) +
           "): recording not loaded.";
}

// Every format the reader knows is handled here and only here: a new format
// is a new case, and the compiler names this switch until it has one.
void read_samples(RecordingFormat format, RecordingStream& stream, SampleTable& table,
                  SamplesRead& read) {
    switch (format) {
        case RecordingFormat::clock_time: read_clock_time_samples(stream, table, read); return;
        case RecordingFormat::number_pair: read_number_pair_samples(stream, table, read); return;
    }
}

}  // namespace

RecordingRead read_recording_file(const std::string& file_name, SampleTable& table) {
    RecordingRead read;
    RecordingStream stream;
    if (!open_recording(stream, file_name)) return read;
    if (peek_byte(stream) == kEndOfData) {
        read.outcome =
            stream.read_error ? RecordingOutcome::read_failed : RecordingOutcome::no_data;
        if (stream.read_error) read.message = "Reading the file failed: recording not loaded.";
        return read;
    }
    read.format = format_of_first_line(stream);
    if (stream.read_error) {
        read.outcome = RecordingOutcome::read_failed;
        read.message = "Reading the file failed: recording not loaded.";
        return read;
    }
    // The first line is data too: the samples are read from the start again.
    if (rewind_recording(stream)) read_samples(read.format, stream, table, read.samples);
    read.samples.read_error = stream.read_error;
    if (stream.read_error) {
        read.outcome = RecordingOutcome::read_failed;
        read.message = read_failure_message(stream.read_error);
        return read;
    }
    read.outcome = RecordingOutcome::loaded;
    return read;
}
