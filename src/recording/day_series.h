// One series of a timestamped recording over the recording's first UTC day,
// fitted to the sample table: the part that every reader of the dated
// formats shares.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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
struct HeldSample {
    double seconds;  // since the midnight that begins the first sample's day
    double level;
};
static_assert(std::is_trivially_copyable_v<HeldSample>);

// The samples held on a first pass: a buffer that grows by doubling (in
// place where the memory allows), whose free room a reader's run of lines
// may fill through a pointer (HeldRun).
class HeldSamples {
public:
    HeldSamples() = default;
    HeldSamples(const HeldSamples&) = delete;
    HeldSamples& operator=(const HeldSamples&) = delete;
    ~HeldSamples() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const HeldSample& operator[](std::size_t i) const { return data_[i]; }
    const HeldSample* begin() const { return data_; }
    const HeldSample* end() const { return data_ + size_; }
    void push_back(const HeldSample& sample) {
        if (size_ == capacity_) grow(capacity_ + 1);
        data_[size_++] = sample;
    }
    // Room for `count` samples in all (at least twice the room before), the
    // samples held kept.
    void grow(std::size_t count);
    void release();
    // The room after the samples held, for HeldRun, which writes samples
    // there and then says how many it wrote.
    HeldSample* room() { return data_ + size_; }
    std::size_t room_size() const { return capacity_ - size_; }
    void took(std::size_t count) { size_ += count; }

private:
    HeldSample* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

struct DaySeries {
    bool started = false;
    UtcTime first;      // the first sample's time: the day runs 24 hours from it
    int64_t count = 0;  // samples within the day
    int64_t outside_day = 0;
    HeldSamples held;  // while grouping_count is 0, up to limits.held_samples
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

// add_day_sample for a reader's run of common lines, with what the common
// case needs kept in registers: a sample of the first sample's day, within
// 24 hours of it, while the day's samples are held and there is room for
// it, is written straight into the room; any other goes to add_day_sample.
// The samples are the series' once `finish` is called (at the latest when
// the run ends), which must be before the series is used otherwise.
class HeldRun {
public:
    explicit HeldRun(DaySeries& series) : series_(series) { refresh(); }
    ~HeldRun() { finish(); }
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;

    void add(const UtcTime& time, double level) {
        if (time.day == first_day_ && next_ != room_end_) {
            double after_first_s = time.second_of_day - first_seconds_;
            if (after_first_s >= 0.0 && after_first_s < static_cast<double>(kSecondsPerDay)) {
                *next_++ = {0.0 + time.second_of_day, level};
                return;
            }
        }
        finish();
        add_day_sample(series_, time, level);
        refresh();
    }

    void finish() {
        auto taken = static_cast<std::size_t>(next_ - start_);
        series_.held.took(taken);
        series_.count += static_cast<int64_t>(taken);
        start_ = next_;
    }

private:
    void refresh() {
        start_ = next_ = room_end_ = nullptr;
        if (!series_.started || series_.grouping_count != 0) return;
        first_day_ = series_.first.day;
        first_seconds_ = series_.first.second_of_day;
        std::size_t held = series_.held.size(), limit = series_.limits.held_samples;
        std::size_t room = held < limit ? std::min(series_.held.room_size(), limit - held) : 0;
        start_ = next_ = series_.held.room();
        room_end_ = next_ + room;
    }

    DaySeries& series_;
    HeldSample* start_ = nullptr;
    HeldSample* next_ = nullptr;
    HeldSample* room_end_ = nullptr;
    int64_t first_day_ = 0;
    double first_seconds_ = 0.0;
};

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
