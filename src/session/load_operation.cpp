// Loading a recording by name: the table, the form's fields and the notes.
#include "session/load_operation.h"

#include <algorithm>
#include <cstdint>

#include "recording/series_choice.h"
#include "session/load_message.h"

LoadResult load_recording(ProgramState& state, const std::string& name,
                          const std::function<bool()>& stop_requested) {
    LoadResult result;
    EventForm& f = state.form;
    SampleTable& table = state.table;
    int16_t earlier_last_index = table.last_index;
    table.last_index = 0;  // the old recording is no longer usable, unless a dated file is refused
    f.data_file_name = name;
    // A series asked for by its place goes to the readers in the station's stead.
    std::string series = state.series_asked > 0 ? series_request(state.series_asked) : f.station_id;
    state.series_asked = 0;
    if (name.empty()) return result;
    RecordingLoad& load = result.load;
    load = load_recording_file(name, table, series, stop_requested);
    if (load.outcome == RecordingOutcome::refused && load.table_untouched &&
        earlier_last_index >= 1) {
        table.last_index = earlier_last_index;
        result.earlier_kept = true;
    }
    if (!result.earlier_kept) {
        state.recording =
            load.outcome == RecordingOutcome::loaded ? load.header : RecordingHeader{};
        state.proposals = {};
    }
    if (load.outcome == RecordingOutcome::loaded) {
        result.taken = take_recording_header(f, load.header);
        const SeriesRead& read = load.read.series;
        state.recording_facts = {read.receiver_latitude,
                                 read.receiver_longitude,
                                 read.levels_in_db,
                                 load.levels,
                                 std::max<int64_t>(1, read.series_number),
                                 read.other_series_count + 1};
    }
    result.message = load_message(load, result.earlier_kept, result.taken);
    return result;
}
