#include "recording/day_series.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// A day of one sample every 5 s, as most loggers write, with room to spare.
constexpr std::size_t kUsualDaySamples = 20000;

// Hours of the day from seconds since its midnight: one division, made only
// for the samples kept.
Sample table_sample(double seconds, double level_sum, int count) {
    return {static_cast<float>(seconds / 3600.0), static_cast<float>(level_sum / count)};
}

// The smallest k for which ceil(count / k) samples fit the table.
int group_size_for(int64_t count, int table_samples) {
    return static_cast<int>((count + table_samples - 1) / table_samples);
}

void average_held(const DaySeries& series, int group_size, std::vector<Sample>& out) {
    out.clear();
    out.reserve((series.held.size() + group_size - 1) / group_size);
    for (std::size_t first = 0; first < series.held.size(); first += group_size) {
        std::size_t end = std::min(series.held.size(), first + group_size);
        double sum = 0.0;
        for (std::size_t i = first; i < end; ++i) sum += series.held[i].level;
        out.push_back(table_sample(series.held[first].seconds, sum, static_cast<int>(end - first)));
    }
}

void finish_read(const DaySeries& series, int group_size, SeriesRead& read) {
    read.day_samples = series.count;
    read.averaged_by = group_size;
    read.outside_day = series.outside_day;
    if (series.started && read.dates_known)
        set_header_date(read.header, civil_date(series.first.day));
}

void add_grouping(DaySeries& series, int size) {
    DayGrouping& grouping = series.groupings[static_cast<std::size_t>(series.grouping_count++)];
    grouping = {};
    grouping.size = size;
    grouping.out.reserve(static_cast<std::size_t>(series.limits.table_samples));
}

// The grouping of the day's k, closed; nothing when the series has none.
DayGrouping* finished_grouping(DaySeries& series, int group_size) {
    for (int i = 0; i < series.grouping_count; ++i) {
        DayGrouping& grouping = series.groupings[static_cast<std::size_t>(i)];
        if (grouping.size != group_size) continue;
        close_group(grouping, series.limits.table_samples);
        return &grouping;
    }
    return nullptr;
}

}  // namespace

void HeldSamples::grow(std::size_t count) {
    std::size_t capacity = std::max(count, 2 * capacity_);
    // The samples are plain numbers, which realloc may move as bytes.
    void* data = std::realloc(data_, capacity * sizeof(HeldSample));
    if (!data) throw std::bad_alloc();
    data_ = static_cast<HeldSample*>(data);
    capacity_ = capacity;
}

void HeldSamples::release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

void start_day(DaySeries& series, const UtcTime& time) {
    series.started = true;
    series.first = time;
}

void close_group(DayGrouping& grouping, int table_samples) {
    if (grouping.count == 0) return;
    // A file that grew between the two passes could give more groups than
    // the first pass counted: the table's room is the limit.
    if (grouping.out.size() < static_cast<std::size_t>(table_samples))
        grouping.out.push_back(table_sample(grouping.first_seconds, grouping.sum, grouping.count));
    grouping.count = 0;
    grouping.sum = 0.0;
}

// The first sample beyond those held. Each line ahead holds one sample at
// most (empty lines and "#" lines none), so the day's count ends between
// the count so far and that plus the lines ahead; the k it will give is
// mostly the largest of that range (the lines of a recording are mostly
// samples of the day), and the largest few are averaged, from the held
// samples on, then the sample itself.
void take_overflowing_sample(DaySeries& series, double seconds, double level) {
    int table_samples = series.limits.table_samples;
    int64_t most = series.count + count_sample_lines_ahead(*series.stream);
    int largest = group_size_for(most, table_samples);
    int smallest =
        std::max(group_size_for(series.count, table_samples), largest - kGroupSizesAtOnce + 1);
    for (int size = smallest; size <= largest; ++size) add_grouping(series, size);
    for (int i = 0; i < series.grouping_count; ++i) {
        DayGrouping& grouping = series.groupings[static_cast<std::size_t>(i)];
        for (const HeldSample& sample : series.held)
            add_to_group(grouping, sample.seconds, sample.level, table_samples);
        add_to_group(grouping, seconds, level, table_samples);
    }
    series.held.release();  // the memory goes back
}

void read_day_series(RecordingStream& stream, std::string_view station_id, DayParser parse,
                     SeriesRead& read, const DayLimits& limits) {
    DaySeries series;
    series.limits = limits;
    series.stream = &stream;
    series.held.grow(std::min(kUsualDaySamples, limits.held_samples));
    parse(stream, station_id, series, read);
    int group_size = std::max(1, group_size_for(series.count, limits.table_samples));
    if (series.grouping_count == 0) {
        average_held(series, group_size, read.samples);
        finish_read(series, group_size, read);
        return;
    }
    if (DayGrouping* grouping = finished_grouping(series, group_size)) {
        read.samples = std::move(grouping->out);
        finish_read(series, group_size, read);
        return;
    }
    // The day's count ended below every k averaged: read the file again,
    // averaging by the day's k as the samples come.
    SeriesRead again;
    DaySeries averaging;
    averaging.limits = limits;
    averaging.stream = &stream;
    add_grouping(averaging, group_size);
    if (!rewind_recording(stream)) return;
    parse(stream, station_id, averaging, again);
    DayGrouping* grouping = finished_grouping(averaging, group_size);
    again.samples = std::move(grouping->out);
    finish_read(averaging, group_size, again);
    read = std::move(again);
}
