#include "recording/recording_read.h"

#include <optional>

#include "common/cp437.h"
#include "recording/level_unit.h"

namespace {

// Names are typed in the screen's code page; the file system's are UTF-8.
// A name whose bytes are already those on disk is found as typed.
// Nothing when it opened (`opened` names the name that did); otherwise why
// the UTF-8 form did not.
std::optional<OpenFailure> open_typed_name(RecordingStream& stream, const std::string& file_name,
                                           std::string& opened) {
    std::string utf8_name = utf8_from_cp437(file_name);
    std::optional<OpenFailure> failure = open_recording(stream, utf8_name);
    if (!failure) {
        opened = utf8_name;
        return {};
    }
    if (utf8_name != file_name && !open_recording(stream, file_name)) {
        opened = file_name;
        return {};
    }
    return failure;
}

// The formats whose levels reach the table as the file writes them, so that
// a header's dB says what they are (the spreadsheet format makes its dB
// linear; the older formats have no header).
bool levels_as_written(RecordingFormat format) {
    return format == RecordingFormat::key_value_csv || format == RecordingFormat::stamped_text;
}

// Reads the opened stream in the format its content chooses.
RecordingRead read_opened(RecordingStream& stream, std::string_view station_id) {
    RecordingRead read;
    RecordingRead stopped;
    stopped.outcome = RecordingOutcome::stopped;
    if (peek_byte(stream) == kEndOfData && stream.stopped) return stopped;
    if (peek_byte(stream) == kEndOfData) {
        read.outcome =
            stream.read_error ? RecordingOutcome::read_failed : RecordingOutcome::no_data;
        read.read_failure = {stream.read_error, false};
        return read;
    }
    std::vector<std::string> opening;
    const RecordingFormatEntry& format = format_of_content(stream, &read.not_recording, &opening);
    read.format = format.format;
    read.dated = format.dated;
    if (stream.stopped) return stopped;
    if (stream.read_error) {
        read.outcome = RecordingOutcome::read_failed;
        read.read_failure = {stream.read_error, false};
        return read;
    }
    if (read.not_recording != NotRecording::none) {
        read.outcome = RecordingOutcome::refused;
        return read;
    }
    // The first line is data too: the samples are read from the start again.
    if (rewind_recording(stream)) {
        read.series.samples.reserve(kSampleCapacity);
        format.read(stream, station_id, read.series);
        read.series_read = true;
        if (levels_as_written(format.format) && opening_says_decibels(opening))
            read.series.additive_levels = true;
    }
    if (stream.stopped) return stopped;
    if (stream.read_error) {
        read.outcome = RecordingOutcome::read_failed;
        read.read_failure = {stream.read_error, true};
        return read;
    }
    read.outcome = RecordingOutcome::loaded;
    return read;
}

}  // namespace

RecordingRead read_recording_file(const std::string& file_name, std::string_view station_id,
                                  const std::function<bool()>& stop_requested) {
    RecordingStream stream;
    std::string opened;
    if (std::optional<OpenFailure> failure = open_typed_name(stream, file_name, opened)) {
        RecordingRead read;
        read.open_failure = *failure;
        return read;
    }
    stream.stop_requested = stop_requested;
    RecordingRead read = read_opened(stream, station_id);
    read.opened_name = std::move(opened);
    return read;
}

RecordingRead read_recording_path(const std::string& path, std::string_view station_id,
                                  const std::function<bool()>& stop_requested) {
    RecordingStream stream;
    if (std::optional<OpenFailure> failure = open_recording(stream, path)) {
        RecordingRead read;
        read.open_failure = *failure;
        return read;
    }
    stream.stop_requested = stop_requested;
    RecordingRead read = read_opened(stream, station_id);
    read.opened_name = path;
    return read;
}

RecordingRead read_recording_bytes(std::string_view bytes, std::string_view station_id) {
    RecordingStream stream;
    open_recording_bytes(stream, bytes);
    return read_opened(stream, station_id);
}

RecordingRead read_recording_opening(const std::string& file_name) {
    RecordingRead read;
    RecordingStream stream;
    if (std::optional<OpenFailure> failure = open_recording(stream, file_name)) {
        read.open_failure = *failure;
        return read;
    }
    // Asked before each block: the first is read, every later one is not.
    int blocks_asked = 0;
    stream.stop_requested = [&blocks_asked] { return blocks_asked++ > 0; };
    if (peek_byte(stream) == kEndOfData) {
        read.outcome =
            stream.read_error ? RecordingOutcome::read_failed : RecordingOutcome::no_data;
        read.read_failure = {stream.read_error, false};
        return read;
    }
    const RecordingFormatEntry& format = format_of_content(stream);
    read.format = format.format;
    read.dated = format.dated;
    if (rewind_recording(stream)) {
        format.read(stream, {}, read.series);
        read.series_read = true;
    }
    read.read_failure = {stream.read_error, true};
    read.outcome = stream.read_error ? RecordingOutcome::read_failed : RecordingOutcome::loaded;
    return read;
}
