// The day key ] in a folder of 10,000 recordings of one path, as the
// command asks the operation: the first press (which lists the folder and
// reads each file's first block into the folder's index) and the presses
// after it (the index kept), side by side with the reading of the folder
// the key made at every press before (every file's first block, one at a
// time). Registered only when asked for, as the folder takes about 850 MB
// and a minute to write: set SID_BENCH_FOLDER=1, for example
// `SID_BENCH_FOLDER=1 sid_bench --benchmark_filter=DayKey`. The folder is
// kept in the temporary folder for the next run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "dated_days.h"
#include "session/day_step.h"
#include "session/folder_index.h"
#include "session/folder_recordings.h"
#include "session/load_operation.h"

namespace {

constexpr int kRecordings = 10000;
// Lines of each recording after its header: more than its first block holds
// (85 KB), as in a real day's file.
constexpr int kLinesEach = 2500;

std::string date_of(int n) {  // consecutive days from 1990-01-01
    std::chrono::sys_days day =
        std::chrono::sys_days{std::chrono::year{1990} / 1 / 1} + std::chrono::days{n};
    std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), to);
    return text;
}

// The real day's header and first lines, dated `n` days after the first.
std::filesystem::path folder_of_recordings() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "sid-day-key-bench";
    std::error_code error;
    std::size_t present = 0;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        ++present;
    if (present == static_cast<std::size_t>(kRecordings)) return folder;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    std::istringstream real(real_day_text());
    std::string line, head;
    int lines = 0;
    while (std::getline(real, line) && lines < kLinesEach) {
        head += line + "\n";
        lines += !line.empty() && line[0] != '#';
    }
    for (int n = 0; n < kRecordings; ++n) {
        std::string date = date_of(n);
        std::ofstream(folder / ("LSAMA-Tunisia_271_NAA_" + date + "T00.00.00.txt"))
            << replaced(head, "2014-10-27", date);
    }
    // An archive's folder has settled: one changed in the last seconds is
    // listed again at every press.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return folder;
}

double seconds_of(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_DayKeyInFolderOf10000(benchmark::State& state) {
    std::filesystem::path folder = folder_of_recordings();
    ProgramState program;
    std::string middle = "LSAMA-Tunisia_271_NAA_" + date_of(kRecordings / 2) + "T00.00.00.txt";
    if (load_recording(program, (folder / middle).string()).load.outcome !=
        RecordingOutcome::loaded) {
        state.SkipWithError("not loaded");
        return;
    }
    DayStep step;
    std::vector<double> after_first, before;
    double first = 0.0;
    long listings = 0, files_read = 0;
    // What each press did before the index: every file's first block.
    auto press_before = [&] {
        std::error_code error;
        int found = 0;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error))
            found += folder_recording_of(entry->path()).has_value();
        benchmark::DoNotOptimize(found);
    };
    for (auto _ : state) {
        before.push_back(seconds_of(press_before));  // the files in the page cache for both
        FolderIndexCounts start = folder_index_counts();
        first = seconds_of([&] { step = neighbouring_day(program, true); });
        for (int press = 0; press < 20; ++press)
            after_first.push_back(seconds_of([&] { step = neighbouring_day(program, true); }));
        FolderIndexCounts end = folder_index_counts();
        listings = end.listings - start.listings;
        files_read = end.files_read - start.files_read;
        for (int press = 0; press < 2; ++press) before.push_back(seconds_of(press_before));
    }
    if (step.kind != DayStep::Kind::found) state.SkipWithError("no next day found");
    state.counters["first_press_ms"] = first * 1e3;
    state.counters["press_after_first_ms"] = median(after_first) * 1e3;
    state.counters["press_before_ms"] = median(before) * 1e3;
    state.counters["listings"] = static_cast<double>(listings);
    state.counters["files_read"] = static_cast<double>(files_read);
}

const bool kRegistered = [] {
    const char* wanted = std::getenv("SID_BENCH_FOLDER");
    if (!wanted || std::string(wanted) != "1") return false;
    benchmark::RegisterBenchmark("BM_DayKeyInFolderOf10000", BM_DayKeyInFolderOf10000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
