// Any bytes as a flare list, read as the daily event list, the yearly X-ray
// report and a CSV list, and told by what it holds: no reader may crash or
// read past a line, and every flare one gives has a class and times a plot
// can place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flares/csv_flare_list.h"
#include "flares/event_list.h"
#include "flares/list_kind.h"
#include "flares/xray_report.h"

namespace {

void check(const FlareListRead& read) {
    for (const Flare& flare : read.flares) {
        if (flare.class_text.empty() || flare.class_text[0] != flare.class_letter) std::abort();
        for (const std::optional<FlareTime>* time : {&flare.begin, &flare.max, &flare.end})
            if (*time && !((*time)->hours >= 0.0 && (*time)->hours < 48.0)) std::abort();
    }
    if ((read.skipped_lines > 0) != read.first_problem.has_value()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    check(read_event_list(text, {2014, 10, 27}));
    check(read_xray_report(text, {2014, 10, 27}));
    check(read_csv_flare_list(text, {2014, 10, 27}));
    ListLines lines(text);
    ListKind kind = kind_of_list(lines);
    if ((kind.kind == FlareListKind::none) == kind.what.empty()) std::abort();
    return 0;
}
