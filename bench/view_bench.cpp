// The closer look at the plot on a whole day: every key that redraws the
// view, on a full table of 8001 samples over 24 hours, with the 12 flares of
// a real day's list and an event's three marks. Each must stay well inside
// one frame (16 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/key_codes.h"
#include "control/commands.h"
#include "control/view_commands.h"
#include "flares/flare_day.h"
#include "headless/headless_backend.h"
#include "screen/main_screen.h"

namespace {

const std::filesystem::path kFlareList =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "flares" /
    "20141027events.txt";

// A day's signal: a night level, a daytime dip and a few sharp rises.
float day_level(double hours) {
    double level = 3.0 + 0.8 * std::cos(hours / 24.0 * 2 * M_PI) + 0.05 * std::sin(hours * 97.0);
    for (double flare_h : {0.57, 10.15, 14.78}) {
        double after = hours - flare_h;
        if (after > 0) level += 1.2 * std::exp(-after * 4.0);
    }
    return static_cast<float>(level);
}

// The program as it stands after start-up on 2014-10-27 and a load of a
// whole day, in a folder that holds the day's flare list.
struct WholeDay {
    HeadlessBackend backend{{}};
    Display display{backend};
    ProgramState state;
    std::filesystem::path folder;

    WholeDay() {
        folder = std::filesystem::temp_directory_path() / "sid-view-bench";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(kFlareList, folder / kFlareList.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(folder);
        EventForm& f = state.form;
        f.year = "2014";
        f.month = "10";
        f.day = "27";
        f.data_file_name = state.loaded.typed_name = "day.txt";
        state.loaded.path = "day.txt";
        state.loaded.folder = ".";
        f.begin_time = "1412";
        f.end_time = "1509";
        f.peak_time = "1447";
        f.begin_entered = f.end_entered = f.peak_entered = 1;
        SampleTable& t = state.loaded.table;
        t.last_index = 8000;
        for (int i = 0; i <= 8000; ++i) {
            double hours = i * 24.0 / 8000;
            t.samples[static_cast<std::size_t>(i)] = {static_cast<float>(hours), day_level(hours)};
        }
        t.cursor_index = 4000;
        draw_main_screen(display);
    }
    ~WholeDay() {
        std::filesystem::current_path(folder.parent_path());
        std::filesystem::remove_all(folder);
    }
    void key(int16_t code) { run_command(display, state, code); }
};

// G pressed twice: the guides drawn (the list read again) and taken away.
void BM_GuidesOnAndOff(benchmark::State& state) {
    WholeDay day;
    for (auto _ : state) {
        day.key('g');
        day.key('g');
        benchmark::DoNotOptimize(day.display.canvas.pixels.data());
    }
    state.counters["flares"] = static_cast<double>(day.state.flares.day.flares.size());
}
BENCHMARK(BM_GuidesOnAndOff)->Unit(benchmark::kMicrosecond);

// + five times down to 45 minutes, then - five times back, guides on.
void BM_ZoomInAndOut(benchmark::State& state) {
    WholeDay day;
    day.key('g');
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) day.key('+');
        for (int i = 0; i < 5; ++i) day.key('-');
        benchmark::DoNotOptimize(day.display.canvas.pixels.data());
    }
    state.counters["keys"] = benchmark::Counter(
        10, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZoomInAndOut)->Unit(benchmark::kMicrosecond);

// One arrow press with the guides on, whole day or zoomed: the whole plot,
// its guides, flares, marks and cursor drawn again.
void BM_ArrowWithGuides(benchmark::State& state) {
    WholeDay day;
    day.key('g');
    for (int i = 0; i < state.range(0); ++i) day.key('+');
    bool right = true;
    for (auto _ : state) {
        day.key(right ? scan_code::right : scan_code::left);
        right = !right;
        benchmark::DoNotOptimize(day.display.canvas.pixels.data());
    }
}
BENCHMARK(BM_ArrowWithGuides)->Arg(0)->Arg(5)->ArgName("halvings")->Unit(benchmark::kMicrosecond);

// X: the cursor to the next flare's max (round the day's 12 in turn).
void BM_NextFlare(benchmark::State& state) {
    WholeDay day;
    day.key('g');
    for (auto _ : state) {
        day.key('x');
        benchmark::DoNotOptimize(day.display.canvas.pixels.data());
    }
}
BENCHMARK(BM_NextFlare)->Unit(benchmark::kMicrosecond);

// A click in the plot area, zoomed, guides on.
void BM_Click(benchmark::State& state) {
    WholeDay day;
    day.key('g');
    day.key('+');
    int x = 100;
    for (auto _ : state) {
        pointer_command(day.display, day.state, {PointerEvent::Kind::click, x, 230, 0});
        x = x == 100 ? 500 : 100;
        benchmark::DoNotOptimize(day.display.canvas.pixels.data());
    }
}
BENCHMARK(BM_Click)->Unit(benchmark::kMicrosecond);

// Reading the day's event list alone.
void BM_ReadFlareList(benchmark::State& state) {
    WholeDay day;
    for (auto _ : state) {
        FlareDay flares = read_flare_day({2014, 10, 27}, {"."});
        benchmark::DoNotOptimize(flares.flares.data());
    }
}
BENCHMARK(BM_ReadFlareList)->Unit(benchmark::kMicrosecond);

}  // namespace
