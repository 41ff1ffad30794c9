#include "plot/recording/recording_format.h"

namespace {

constexpr StopBytes kFirstLineStops = stop_bytes(":\r\n");

}  // namespace

RecordingFormat format_of_first_line(RecordingStream& stream) {
    // Trimming the line's spaces cannot add or remove a colon, so the raw
    // line is searched.
    if (take_until(stream, kFirstLineStops, nullptr, 0) == ':') return RecordingFormat::clock_time;
    return RecordingFormat::number_pair;
}
