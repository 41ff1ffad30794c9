// The dated readers on a day of one sample a second (86,400 lines), in
// memory, against the floor of any reader of those bytes: a memchr count of
// their line ends. Each figure is the median of paired runs, ours and the
// floor's alternating, so that a busy machine slows both sides of a pair
// alike; the counters give the nanoseconds a sample of each side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dated_days.h"
#include "recording/recording_read.h"

namespace {

constexpr int kSecondsOfDay = 86400;

// The real day's header and levels (17,280 of them, 12 digits each), put a
// second apart and cycled through five times: the key-value file a logger
// writes at one sample a second.
std::string key_value_day_of_seconds() {
    std::istringstream real(real_day_text());
    std::string header, line;
    std::vector<std::string> levels;
    while (std::getline(real, line)) {
        if (!line.empty() && line[0] == '#') {
            if (line.rfind("# LogInterval", 0) == 0) line = "# LogInterval = 1";
            header += line + "\n";
        } else if (std::size_t comma = line.find(','); comma != std::string::npos) {
            levels.push_back(line.substr(comma + 1));
        }
    }
    std::string text = header;
    char stamp[32];
    for (int s = 0; s < kSecondsOfDay; ++s) {
        std::snprintf(stamp, sizeof stamp, "2014-10-27 %02d:%02d:%02d,", s / 3600, s / 60 % 60,
                      s % 60);
        text += stamp;
        text += levels[static_cast<std::size_t>(s) % levels.size()];
        text += '\n';
    }
    return text;
}

int64_t memchr_line_count(const std::string& bytes) {
    int64_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (const void* line_end = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(line_end) + 1;
    }
    return lines;
}

double seconds_of(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_DatedReaderVsLineCount(benchmark::State& state, const char* form) {
    std::string day = std::strcmp(form, "key_value") == 0 ? key_value_day_of_seconds()
                      : std::strcmp(form, "stamped") == 0 ? stamped_day()
                                                          : spreadsheet_day();
    std::vector<double> ours_s, floor_s, ratios;
    RecordingRead read;
    int64_t lines = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            auto ours = [&] {
                read = read_recording_bytes(day);
                benchmark::DoNotOptimize(read.series.samples.data());
            };
            auto floor = [&] { benchmark::DoNotOptimize(lines = memchr_line_count(day)); };
            double a, b;
            if (i % 2) {
                a = seconds_of(ours);
                b = seconds_of(floor);
            } else {
                b = seconds_of(floor);
                a = seconds_of(ours);
            }
            ours_s.push_back(a);
            floor_s.push_back(b);
            ratios.push_back(a / b);
        }
    }
    double samples = static_cast<double>(read.series.day_samples);
    state.counters["samples"] = samples;
    state.counters["broken_lines"] = static_cast<double>(read.series.broken_lines);
    state.counters["ns_a_sample"] = median(ours_s) * 1e9 / samples;
    state.counters["floor_ns_a_line"] = median(floor_s) * 1e9 / static_cast<double>(lines);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK_CAPTURE(BM_DatedReaderVsLineCount, key_value, "key_value")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatedReaderVsLineCount, stamped_text, "stamped")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatedReaderVsLineCount, spreadsheet, "spreadsheet")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
