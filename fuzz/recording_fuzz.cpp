// Any bytes as a recording file, in whichever format its content picks: the
// loader must neither crash nor read past the data or the table, a recording
// it accepts must be ready to plot with a header the form can take, and a
// dated file it refuses must leave the table as it was, and what it tells of
// the levels must fit the table (clipped stretches of additive levels only,
// within the samples, in order). The station that chooses a series is one of
// a few, or the second series asked for by its place, by the input's length.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "recording/recording_file.h"
#include "recording/series_choice.h"
#include "session/load_message.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool digits(const std::string& text, std::size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What a header names is empty or in the form the fields take.
void check_header(const RecordingHeader& header) {
    bool dated = !header.year.empty();
    check(dated == !header.month.empty() && dated == !header.day.empty());
    if (dated) {
        check(digits(header.year, 4) && digits(header.month, 2) && digits(header.day, 2));
        check(header.month >= "01" && header.month <= "12" && header.day >= "01" &&
              header.day <= "31");
    }
    check(header.frequency.size() <= 7);
    check(header.station_id.size() <= kMaxKeptText_chars);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    static const std::string kStations[] = {"NXX", "NAA", "NLK", "GQD", series_request(2)};
    static SampleTable table;
    static SampleTable before;
    table.last_index = 0;
    before.samples = table.samples;
    RecordingLoad result = load_recording_bytes(bytes, table, kStations[size % 5]);
    check(table.last_index >= 0 && table.last_index < kSampleCapacity);
    if (result.outcome != RecordingOutcome::loaded) {
        check(table.last_index == 0);
        if (result.table_untouched)
            check(std::memcmp(before.samples.data(), table.samples.data(), sizeof table.samples) ==
                  0);
        return 0;
    }
    check_header(result.header);
    check(load_message(result).size() <= 80);
    check(table.last_index >= 1);
    check(table.cursor_index == table.last_index / 2);
    check(table.samples[0].time != table.samples[table.last_index].time);
    for (int i = 0; i <= table.last_index; ++i)
        check(std::isfinite(table.samples[i].time) && std::isfinite(table.samples[i].level));
    const LevelFacts& levels = result.levels;
    check(levels.additive || levels.clipped.empty());
    check(!levels.reversed || levels.additive);
    int after = -1;
    for (const ClippedStretch& stretch : levels.clipped) {
        check(stretch.first_index > after && stretch.last_index >= stretch.first_index);
        check(stretch.last_index <= table.last_index);
        after = stretch.last_index;
    }
    return 0;
}
