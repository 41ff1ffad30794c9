// The page with the example day plotted, compressed to a PNG in memory: the
// picture key's and the batch mode's work after the drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "headless/headless_backend.h"
#include "picture/png_file.h"
#include "plot/plot.h"
#include "plot/recording/recording_file.h"
#include "screen/screen.h"

namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";

void BM_PagePng(benchmark::State& state, PictureShape shape) {
    HeadlessBackend backend{{}};
    Display display{backend};
    draw_main_screen(display);
    SampleTable table;
    if (load_recording_file((kExamples / "day-clock.txt").string(), table).outcome !=
        RecordingOutcome::loaded)
        state.SkipWithError("example not loaded");
    plot_recording(display, table);
    draw_cursor(display, table);
    std::vector<unsigned char> png;
    for (auto _ : state) {
        png = page_png(display.canvas, shape);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK_CAPTURE(BM_PagePng, page_640x350, PictureShape::page)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PagePng, four_by_three_640x480, PictureShape::four_by_three)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
