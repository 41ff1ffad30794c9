// The cost of a path's daylight for one day: the whole great circle and both
// ends, for a short and a long path of the shared receiver. Each iteration
// asks for another date, so that what the run keeps does not answer it;
// the last benchmark asks for the same date again, as the guides, the
// finder and the quiet-day curve do for a loaded day.
#include <benchmark/benchmark.h>

#include "sun/daylight.h"
#include "sun/transmitters.h"

namespace {

// Dates one after the other from 1901 (28-day months: every one is a date).
UtcDate date_number(long n) {
    return {1901 + static_cast<int>(n / (12 * 28) % 190), 1 + static_cast<int>(n / 28 % 12),
            1 + static_cast<int>(n % 28)};
}

void path_daylight_of(benchmark::State& state, const char* call_sign, bool same_date) {
    const GeoPoint transmitter = find_transmitter(call_sign)->position;
    const GeoPoint receiver{36.83, 10.14};
    long n = 0;
    for (auto _ : state) {
        PathDaylight daylight = path_daylight(transmitter, receiver,
                                              same_date ? UtcDate{2014, 10, 22} : date_number(n++));
        benchmark::DoNotOptimize(daylight);
    }
}

void BM_PathDaylightIcv(benchmark::State& state) {
    path_daylight_of(state, "ICV", false);
}  // ~500 km
void BM_PathDaylightDho(benchmark::State& state) {
    path_daylight_of(state, "DHO", false);
}  // ~1,800 km
void BM_PathDaylightNaa(benchmark::State& state) {
    path_daylight_of(state, "NAA", false);
}  // ~6,600 km
void BM_PathDaylightNaaAgain(benchmark::State& state) {
    path_daylight_of(state, "NAA", true);
}
BENCHMARK(BM_PathDaylightIcv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDaylightDho)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDaylightNaa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDaylightNaaAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
