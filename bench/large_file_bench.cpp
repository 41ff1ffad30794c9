// Loading (or refusing) files of 1 GiB against reading them: the loader must
// go at the speed of the reads. Opt-in, as each file is written to the
// temporary folder first (and removed afterwards): set SID_BENCH_LARGE=1, for
// example `SID_BENCH_LARGE=1 sid_bench --benchmark_filter=1GiB`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plot/recording/recording_file.h"

namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";
constexpr std::size_t kFileSize_bytes = std::size_t{1} << 30;
constexpr int kPairs = 5;

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The example day with a NUL byte after every byte, as a UTF-16 editor saves it.
std::string with_nul_after_each_byte(const std::string& text) {
    std::string out;
    for (char c : text) out += {c, '\0'};
    return out;
}

// Writes kFileSize_bytes made of `piece` over and over.
std::filesystem::path write_large_file(const std::string& tag, const std::string& piece) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sid-bench-1GiB-" + tag + ".txt");
    std::string block;
    while (block.size() < (1u << 20)) block += piece;
    block.resize(1u << 20);  // whole blocks: the file is exactly 1 GiB
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < kFileSize_bytes; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

// What the loader's reads cost alone: the whole file in 64 KiB reads.
void read_file(const std::string& name) {
    static std::vector<char> block(kRecordingBuffer_bytes);
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd >= 0 && ::read(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

template <typename Work>
double seconds_of(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_Load1GiB(benchmark::State& state, const std::string& tag, const std::string& piece) {
    std::filesystem::path path = write_large_file(tag, piece);
    SampleTable table;
    RecordingLoad result;
    std::vector<double> load_s, read_s, ratios;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            double read = seconds_of([&] { read_file(path.string()); });
            double load = seconds_of([&] { result = load_recording_file(path.string(), table); });
            load_s.push_back(load);
            read_s.push_back(read);
            ratios.push_back(load / read);
        }
    }
    std::filesystem::remove(path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["load_s"] = median(load_s);
    state.counters["read_s"] = median(read_s);
    state.counters["load_per_read"] = median(ratios);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(result.message);
}

// Registered only when asked for: writing the files takes a few seconds each.
const bool kRegistered = [] {
    const char* wanted = std::getenv("SID_BENCH_LARGE");
    if (!wanted || std::string(wanted) != "1") return false;
    const std::string clock_day = file_text(kExamples / "day-clock.txt");
    const std::pair<const char*, std::string> cases[] = {
        {"nul_bytes", std::string(1, '\0')},
        {"yes_lines", "y\n"},
        {"no_line_end_clock_time", "12:34:56   1.234 "},
        {"no_line_end_number_pairs", "12.5 1.234 "},
        {"clock_time_days", clock_day},
        {"number_pair_days", file_text(kExamples / "day-pairs.txt")},
        {"clock_time_days_utf16", with_nul_after_each_byte(clock_day)},
    };
    for (const auto& [tag, piece] : cases)
        benchmark::RegisterBenchmark(("BM_Load1GiB/" + std::string(tag)).c_str(), BM_Load1GiB, tag,
                                     piece)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
