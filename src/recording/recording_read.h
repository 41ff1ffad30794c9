// One pass over a recording file: open it, look at its first bytes, choose
// its format from them and read its samples, unscaled. It says what happened
// with an outcome and what it counted; the sentences are the load message's
// (session/load_message.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "recording/byte_stream.h"
#include "recording/recording_format.h"
#include "recording/series_read.h"

// How a load ends, as the file-name field and row 24 show it.
enum class RecordingOutcome {
    not_found,    // the name does not open as a regular file
    no_data,      // the data end at once (an empty file, or a Ctrl+Z first)
    read_failed,  // the system could not read the file
    refused,      // read, but not a recording the plot can show
    loaded,       // the table is ready to plot
    stopped,      // the load was stopped part way (the user closed the session)
};

// Why the system could not read the file.
struct ReadFailure {
    int error_number = 0;        // errno of the failed read
    bool while_reading = false;  // it failed in the samples, not in the first look
};

struct RecordingRead {
    RecordingOutcome outcome = RecordingOutcome::not_found;  // loaded: samples were read
    RecordingFormat format = RecordingFormat::number_pair;   // meaningful once looked at
    bool dated = false;        // the format's first UTC day is fitted (meaningful once read)
    bool series_read = false;  // the format's reader ran over the file
    SeriesRead series;         // the samples and what the reader counted
    OpenFailure open_failure;  // not_found: why
    ReadFailure read_failure;  // read_failed: why
    NotRecording not_recording = NotRecording::none;  // refused: what the file is instead
    // The name that opened, as it was handed to the system (a typed name's
    // UTF-8 form, or its bytes as typed); empty when none opened.
    std::string opened_name;
};

// Reads the file named as typed (a path relative to the current folder; a
// name typed in code page 437 is looked for by its UTF-8 form, then as
// typed) in the format its content chooses, with the series whose station
// is station_id. The outcome is not_found, no_data, read_failed, refused
// for a file that is plainly no recording (not_recording says what it is;
// nothing was read), or loaded
// when the samples were read (the levels still as in the file; they may yet
// be refused), or stopped when `stop_requested` said so before a block of
// the file was read.
RecordingRead read_recording_file(const std::string& file_name, std::string_view station_id = {},
                                  const std::function<bool()>& stop_requested = {});

// The same for a file named as the file system spells it (a name given on
// the command line, or found in a folder): opened by exactly that name.
RecordingRead read_recording_path(const std::string& path, std::string_view station_id = {},
                                  const std::function<bool()>& stop_requested = {});

// The same over bytes in memory, read as a regular file of those bytes
// would be (the fuzzers' and the tests' way in): the outcome is never
// not_found.
RecordingRead read_recording_bytes(std::string_view bytes, std::string_view station_id = {});

// Reads only the file's first block (kRecordingBuffer_bytes of data) as
// read_recording_file reads the whole: enough for the header, the series'
// names and the date of the first sample of a dated recording, at the cost
// of one read whatever the file's size. The outcome is loaded when the block
// was read (the samples are those of the block alone), else as there. The
// file is named as the file system spells it (UTF-8), not as typed.
RecordingRead read_recording_opening(const std::string& file_name);
