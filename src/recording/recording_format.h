// The formats a recording file can be in, and the choice among them, which is
// made from the file's content alone, never from its name: one table of
// {format, sniff, read}, tried in a fixed order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recording/byte_stream.h"
#include "recording/not_recording.h"
#include "recording/series_read.h"

enum class RecordingFormat {
    key_value_csv,    // "# Key = Value" header, "YYYY-MM-DD HH:MM:SS, level" lines
    spreadsheet_csv,  // "Date and Time," header row, one dB column per series
    epoch_columns,    // "1476085755.041 16.6 18.6 10.3": unnamed columns after epoch seconds
    stamped_text,     // "YYYY-MM-DD_HH:MM:SS.ffff amplitude …" or epoch seconds
    msk_log,          // "%" header lines, seconds of the day, I and Q of each channel
    clock_time,       // HH:MM:SS and a level on each line
    number_pair,      // numbers two at a time: hours, level
};

// One format the reader knows. `sniff` looks at the file's opening lines
// (and may look at the stream from its start again); `read` reads the whole
// stream from its start into the series, with the series whose station is
// station_id in a file of several.
struct RecordingFormatEntry {
    RecordingFormat format;
    bool dated;  // its samples carry dates: its first UTC day is fitted to the table
    bool (*sniff)(const std::vector<std::string>& opening_lines, RecordingStream& stream);
    void (*read)(RecordingStream& stream, std::string_view station_id, SeriesRead& read);
};

// Every format, in the order they are tried: the formats of dated
// recordings first, each only when the opening lines say so unambiguously
// (and the two older formats would read them as garbage); then the first
// line's test: the clock-time format when it holds a colon; the number-pair
// format takes everything else.
std::span<const RecordingFormatEntry> recording_formats();

// Looks at the first lines from the stream's start and gives the first
// format in the table whose sniff takes them. Before the older formats are
// tried, a file that is plainly no recording (not_recording_kind) is told in
// `not_recording` when that is given; the format returned is then
// meaningless. The stream is left somewhere in the file; the reader starts
// again from its start. The lines looked at go to `opening` when that is given.
const RecordingFormatEntry& format_of_content(RecordingStream& stream,
                                              NotRecording* not_recording = nullptr,
                                              std::vector<std::string>* opening = nullptr);
