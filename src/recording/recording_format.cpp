#include "recording/recording_format.h"

#include <iterator>
#include <string>
#include <vector>

#include "recording/clock_time_format.h"
#include "recording/epoch_columns_format.h"
#include "recording/key_value_csv_format.h"
#include "recording/msk_log_format.h"
#include "recording/number_pair_format.h"
#include "recording/spreadsheet_csv_format.h"
#include "recording/stamped_text_format.h"
#include "recording/text_line.h"

namespace {

constexpr StopBytes kFirstLineStops = stop_bytes(":\r\n");

// Enough lines to see past the longest header a logger writes (about 20
// lines of under 100 characters), and a bound on the bytes looked at, so
// that the look costs the same for a file of any size or shape.
constexpr std::size_t kOpeningLines = 64;
constexpr std::size_t kOpening_bytes = 16 * 1024;

// The first lines of the data, each ended by CR LF, LF or CR; the last one
// may be cut by the byte bound.
std::vector<std::string> opening_lines(RecordingStream& stream) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t looked = 0; looked < kOpening_bytes && lines.size() < kOpeningLines;
         ++looked) {
        int byte = peek_byte(stream);
        if (byte == kEndOfData) break;
        take_byte(stream);
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && peek_byte(stream) == '\n') take_byte(stream);
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<char>(byte);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    if (!lines.empty()) lines[0].erase(0, byte_order_mark_length(lines[0]));
    return lines;
}

// The first line's test, on the raw line from the data's start (a line
// longer than the opening lines' bound is searched to its end). Trimming the
// line's spaces cannot add or remove a colon, so the raw line is searched.
bool opens_as_clock_time(const std::vector<std::string>&, RecordingStream& stream) {
    if (!rewind_recording(stream)) return false;  // the read error tells
    return take_until(stream, kFirstLineStops, nullptr, 0) == ':';
}

template <bool (*opens_as)(const std::vector<std::string>&)>
bool opening_lines_say(const std::vector<std::string>& lines, RecordingStream&) {
    return opens_as(lines);
}

bool anything(const std::vector<std::string>&, RecordingStream&) {
    return true;
}

constexpr RecordingFormatEntry kFormats[] = {
    {RecordingFormat::key_value_csv, true, opening_lines_say<opens_as_key_value_csv>,
     [](RecordingStream& stream, std::string_view station_id, SeriesRead& read) {
         read_key_value_csv_samples(stream, station_id, read);
     }},
    {RecordingFormat::spreadsheet_csv, true, opening_lines_say<opens_as_spreadsheet_csv>,
     [](RecordingStream& stream, std::string_view station_id, SeriesRead& read) {
         read_spreadsheet_csv_samples(stream, station_id, read);
     }},
    {RecordingFormat::epoch_columns, true, opening_lines_say<opens_as_epoch_columns>,
     [](RecordingStream& stream, std::string_view station_id, SeriesRead& read) {
         read_epoch_columns_samples(stream, station_id, read);
     }},
    {RecordingFormat::stamped_text, true, opening_lines_say<opens_as_stamped_text>,
     [](RecordingStream& stream, std::string_view station_id, SeriesRead& read) {
         read_stamped_text_samples(stream, station_id, read);
     }},
    {RecordingFormat::msk_log, true, opening_lines_say<opens_as_msk_log>,
     [](RecordingStream& stream, std::string_view station_id, SeriesRead& read) {
         read_msk_log_samples(stream, station_id, read);
     }},
    {RecordingFormat::clock_time, false, opens_as_clock_time,
     [](RecordingStream& stream, std::string_view, SeriesRead& read) {
         read_clock_time_samples(stream, read);
     }},
    {RecordingFormat::number_pair, false, anything,
     [](RecordingStream& stream, std::string_view, SeriesRead& read) {
         read_number_pair_samples(stream, read);
     }},
};

}  // namespace

std::span<const RecordingFormatEntry> recording_formats() {
    return kFormats;
}

const RecordingFormatEntry& format_of_content(RecordingStream& stream, NotRecording* not_recording,
                                              std::vector<std::string>* opening) {
    std::vector<std::string> lines = opening_lines(stream);
    if (opening) *opening = lines;
    for (const RecordingFormatEntry& entry : kFormats) {
        // The older formats read any file: what is plainly something else
        // is told before them.
        if (!entry.dated && not_recording) {
            *not_recording = not_recording_kind(lines);
            if (*not_recording != NotRecording::none) return entry;
            not_recording = nullptr;
        }
        if (entry.sniff(lines, stream)) return entry;
    }
    return kFormats[std::size(kFormats) - 1];  // not reached: the last takes anything
}
