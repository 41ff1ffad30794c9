#include <benchmark/benchmark.h>

#include "screen/display.h"
#include "screen/headless_backend.h"
#include "screen/screen.h"

namespace {

void BM_DrawMainScreen(benchmark::State& state) {
    HeadlessBackend backend({});
    Display display;
    display.backend = &backend;
    for (auto _ : state) {
        draw_main_screen(display);
        benchmark::DoNotOptimize(display.canvas.pixels.data());
    }
}
BENCHMARK(BM_DrawMainScreen);

}  // namespace
