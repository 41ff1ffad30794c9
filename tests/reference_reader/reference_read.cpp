#include "reference_reader/reference_read.h"

#include <cstring>

#include "recording/byte_stream.h"
#include "reference_reader/key_value_csv_format.h"
#include "reference_reader/spreadsheet_csv_format.h"
#include "reference_reader/stamped_text_format.h"

namespace {

bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string header_text(const RecordingHeader& header) {
    return header.year + "-" + header.month + "-" + header.day + " " + header.station_id + " " +
           header.frequency;
}

}  // namespace

namespace {

bool read_reference_stream(RecordingStream& stream, RecordingFormat format,
                           std::string_view station_id, int table_samples,
                           reference_reader::SeriesRead& read) {
    switch (format) {
        case RecordingFormat::key_value_csv:
            reference_reader::read_key_value_csv_samples(stream, station_id, read, table_samples);
            break;
        case RecordingFormat::spreadsheet_csv:
            reference_reader::read_spreadsheet_csv_samples(stream, station_id, read, table_samples);
            break;
        case RecordingFormat::stamped_text:
            reference_reader::read_stamped_text_samples(stream, station_id, read, table_samples);
            break;
        case RecordingFormat::epoch_columns:
        case RecordingFormat::msk_log:
        case RecordingFormat::clock_time:
        case RecordingFormat::number_pair: return false;
    }
    return stream.read_error == 0;
}

}  // namespace

bool read_reference_day(const std::string& path, RecordingFormat format,
                        std::string_view station_id, int table_samples,
                        reference_reader::SeriesRead& read) {
    RecordingStream stream;
    if (open_recording(stream, path)) return false;
    return read_reference_stream(stream, format, station_id, table_samples, read);
}

bool read_reference_day_bytes(std::string_view bytes, RecordingFormat format,
                              std::string_view station_id, int table_samples,
                              reference_reader::SeriesRead& read) {
    RecordingStream stream;
    open_recording_bytes(stream, bytes);
    return read_reference_stream(stream, format, station_id, table_samples, read);
}

std::string day_read_difference(const SeriesRead& fast,
                                const reference_reader::SeriesRead& reference) {
    auto differ = [](const char* field, auto a, auto b) {
        return std::string(field) + ": " + std::to_string(a) + " against " + std::to_string(b);
    };
    if (fast.samples.size() != reference.samples.size())
        return differ("samples", fast.samples.size(), reference.samples.size());
    for (std::size_t i = 0; i < fast.samples.size(); ++i) {
        const Sample &a = fast.samples[i], &b = reference.samples[i];
        if (!same_bits(a.time, b.time) || !same_bits(a.level, b.level))
            return "sample " + std::to_string(i) + ": " + std::to_string(a.time) + " " +
                   std::to_string(a.level) + " against " + std::to_string(b.time) + " " +
                   std::to_string(b.level);
    }
    if (fast.day_samples != reference.day_samples)
        return differ("day samples", fast.day_samples, reference.day_samples);
    if (fast.averaged_by != reference.averaged_by)
        return differ("averaged by", fast.averaged_by, reference.averaged_by);
    if (fast.broken_lines != reference.broken_lines)
        return differ("broken lines", fast.broken_lines, reference.broken_lines);
    if (fast.outside_day != reference.outside_day)
        return differ("outside the day", fast.outside_day, reference.outside_day);
    if (fast.levels_in_db != reference.levels_in_db)
        return differ("dB", fast.levels_in_db, reference.levels_in_db);
    if (fast.dates_known != reference.dates_known)
        return differ("dates known", fast.dates_known, reference.dates_known);
    if (fast.untimed_values != reference.untimed_values)
        return differ("untimed values", fast.untimed_values, reference.untimed_values);
    if (fast.series != reference.series)
        return "series: " + fast.series + " against " + reference.series;
    if (fast.other_series != reference.other_series ||
        fast.other_series_count != reference.other_series_count)
        return differ("other series", fast.other_series_count, reference.other_series_count);
    if (header_text(fast.header) != header_text(reference.header))
        return "header: " + header_text(fast.header) + " against " + header_text(reference.header);
    return {};
}
