/*
 * Appends one sample and updates the running totals; callers test table_full first, which keeps
 * the index inside the table.
 */
#include "plot/recording/samples_read.h"

#include <cmath>

void keep_sample(SamplesRead& read, SampleTable& table, Sample sample) {
    table.samples[static_cast<std::size_t>(read.kept)] = sample;
    // The first sample sets the maximum whatever its sign: levels -3 and -1 give -1.
    if (read.kept == 0 || sample.level > read.max_level) read.max_level = sample.level;
    if (!std::isfinite(sample.time) || !std::isfinite(sample.level)) read.all_finite = false;
    ++read.kept;
    ++read.samples_in_file;
}
