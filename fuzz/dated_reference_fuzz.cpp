// Any bytes as a recording file of a dated format: the loader's readers must
// find what the reference reader finds (tests/reference_reader), every
// sample bit for bit and every count. The input's length chooses the station
// and the limits: the table's own, or small ones that make a short input
// take the averaging paths of a large file. A file of unnamed columns after
// a Unix time is a timestamped text too: its first column must be what the
// timestamped text's reader gives, and that what the reference gives.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "recording/epoch_columns_format.h"
#include "recording/key_value_csv_format.h"
#include "recording/recording_format.h"
#include "recording/spreadsheet_csv_format.h"
#include "recording/stamped_text_format.h"
#include "reference_reader/reference_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    static const char* const kStations[] = {"NXX", "NAA", "NLK", "GQD"};
    const char* station = kStations[size % 4];
    const DayLimits kLimits[] = {{}, {7, 20}, {1 + static_cast<int>(size % 5), size % 3}};
    const DayLimits& limits = kLimits[size / 4 % 3];

    RecordingStream stream;
    open_recording_bytes(stream, bytes);
    if (peek_byte(stream) == kEndOfData) return 0;
    RecordingFormat format = format_of_content(stream).format;
    if (!rewind_recording(stream)) std::abort();
    SeriesRead fast;
    switch (format) {
        case RecordingFormat::key_value_csv:
            read_key_value_csv_samples(stream, station, fast, limits);
            break;
        case RecordingFormat::spreadsheet_csv:
            read_spreadsheet_csv_samples(stream, station, fast, limits);
            break;
        case RecordingFormat::stamped_text:
            read_stamped_text_samples(stream, station, fast, limits);
            break;
        case RecordingFormat::epoch_columns: {
            SeriesRead columns;
            read_epoch_columns_samples(stream, station, columns, limits);
            if (!rewind_recording(stream)) std::abort();
            read_stamped_text_samples(stream, station, fast, limits);
            format = RecordingFormat::stamped_text;
            bool same = columns.samples.size() == fast.samples.size() &&
                        columns.broken_lines == fast.broken_lines &&
                        columns.outside_day == fast.outside_day &&
                        columns.averaged_by == fast.averaged_by;
            for (std::size_t i = 0; same && i < fast.samples.size(); ++i)
                same = std::memcmp(&columns.samples[i], &fast.samples[i], sizeof(Sample)) == 0;
            if (!same) std::abort();
            break;
        }
        case RecordingFormat::msk_log:
        case RecordingFormat::clock_time:
        case RecordingFormat::number_pair: return 0;
    }
    reference_reader::SeriesRead reference;
    if (!read_reference_day_bytes(bytes, format, station, limits.table_samples, reference))
        std::abort();
    std::string difference = day_read_difference(fast, reference);
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
