// One series of a timestamped recording over the recording's first UTC day,
// fitted to the sample table: the part that every reader of the dated
// formats shares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recording/byte_stream.h"
#include "recording/recording_header.h"
#include "recording/sample_table.h"
#include "recording/series_read.h"
#include "recording/utc_time.h"

// Samples held in memory on the first pass (16 bytes each): a day of one
// sample a second fits.
constexpr std::size_t kMaxHeldSamples = 16 * kSampleCapacity;

// Group sizes averaged at once when a day has more samples than are held.
constexpr int kGroupSizesAtOnce = 4;

// The room a day is fitted to and the samples held on its first pass: the
// table's room and kMaxHeldSamples in every load. The tests make them small,
// so that small files take the paths of large ones.
struct DayLimits {
    int table_samples = kSampleCapacity;
    std::size_t held_samples = kMaxHeldSamples;
};

// Samples averaged in consecutive groups of `size` as they come.
struct DayGrouping {
    int size = 0;
    int count = 0;  // samples in the group being averaged
    double first_seconds = 0.0;
    double sum = 0.0;
    std::vector<Sample> out;  // the closed groups, at most the table's room
};

// The samples of one pass, as a reader hands them over. The first samples
// of the day are held; when there are more than held_samples, the lines
// ahead are counted, which bounds how many samples are still to come and so
// the k of the averaging: the samples are then averaged as they come for
// each of the (at most kGroupSizesAtOnce) largest k that bound leaves, the
// held ones first. Only when the day's count ends below all of them is the
// file read a second time, with its k known.
struct DaySeries {
    bool started = false;
    UtcTime first;      // the first sample's time: the day runs 24 hours from it
    int64_t count = 0;  // samples within the day
    int64_t outside_day = 0;
    struct Held {
        double seconds;  // since the midnight that begins the first sample's day
        double level;
    };
    std::vector<Held> held;  // while grouping_count is 0, up to limits.held_samples
    std::array<DayGrouping, kGroupSizesAtOnce> groupings;
    int grouping_count = 0;
    RecordingStream* stream = nullptr;  // the file read, to count its lines ahead
    DayLimits limits;
};

// What add_day_sample does beyond the common case; see there.
void start_day(DaySeries& series, const UtcTime& time);
void take_overflowing_sample(DaySeries& series, double seconds, double level);
void close_group(DayGrouping& grouping, int table_samples);

inline void add_to_group(DayGrouping& grouping, double seconds, double level, int table_samples) {
    if (grouping.count == 0) grouping.first_seconds = seconds;
    grouping.sum += level;
    if (++grouping.count == grouping.size) close_group(grouping, table_samples);
}

// Takes one sample of the series: its UTC time and its level (linear). It is
// called with the stream standing after the sample's line. Inline: it is
// called for every line.
inline void add_day_sample(DaySeries& series, const UtcTime& time, double level) {
    if (!series.started) start_day(series, time);
    // On the first sample's day (nearly every sample) the differences of
    // days are nought: what seconds_between and seconds_since_midnight give
    // then, without the conversions.
    bool same_day = time.day == series.first.day;
    double after_first_s = same_day ? time.second_of_day - series.first.second_of_day
                                    : seconds_between(series.first, time);
    if (after_first_s < 0.0 || after_first_s >= static_cast<double>(kSecondsPerDay)) {
        ++series.outside_day;
        return;
    }
    double seconds =
        same_day ? 0.0 + time.second_of_day : seconds_since_midnight(time, series.first.day);
    ++series.count;
    if (series.grouping_count == 0) {
        if (series.held.size() < series.limits.held_samples)
            series.held.push_back({seconds, level});
        else
            take_overflowing_sample(series, seconds, level);
        return;
    }
    for (int i = 0; i < series.grouping_count; ++i)
        add_to_group(series.groupings[static_cast<std::size_t>(i)], seconds, level,
                     series.limits.table_samples);
}

// A reader of one dated format: reads the whole stream from its start,
// choosing the series by the station code, and hands each sample of that
// series to the series; counts what it skips and fills the header, the
// series names and the dB mark in the read.
using DayParser = void (*)(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                           SeriesRead& read);

// Reads the stream with the parser and fits its day to the table: when it
// holds more than kSampleCapacity samples, consecutive groups of k are
// averaged, k the smallest that fits, each kept sample the mean level of its
// group at the time of the group's first sample. Times are hours from the
// midnight (UTC) before the first sample.
void read_day_series(RecordingStream& stream, std::string_view station_id, DayParser parse,
                     SeriesRead& read, const DayLimits& limits = {});
