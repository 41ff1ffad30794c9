// Loading a recording by name: the table, the loaded recording's record, the
// form's fields and the notes.
#include "session/load_operation.h"

#include <cstdint>

#include "session/load_message.h"

namespace {

// The load of a file by `load_file` (into the table, with the station), and
// what it changes of the state.
template <typename LoadFile>
LoadResult load_into_state(ProgramState& state, const std::string& typed_name, LoadFile load_file) {
    LoadResult result;
    EventForm& f = state.form;
    LoadedRecording& loaded = state.loaded;
    SampleTable& table = loaded.table;
    int16_t earlier_last_index = table.last_index;
    table.last_index = 0;  // the old recording is no longer usable, unless a dated file is refused
    f.data_file_name = typed_name;
    if (typed_name.empty()) {
        if (earlier_last_index >= 1) forget_loaded(loaded);
        return result;
    }
    RecordingLoad& load = result.load;
    load = load_file(table, f.station_id);
    if (load.outcome == RecordingOutcome::refused && load.table_untouched &&
        earlier_last_index >= 1) {
        table.last_index = earlier_last_index;
        result.earlier_kept = true;
    }
    if (!result.earlier_kept) state.proposals = {};
    if (load.outcome == RecordingOutcome::loaded) {
        result.taken = take_recording_header(f, load.header);
        take_loaded(loaded, typed_name, load);
    } else if (!result.earlier_kept) {
        forget_loaded(loaded);
    }
    result.message = load_message(load, result.earlier_kept, result.taken);
    return result;
}

}  // namespace

LoadResult load_recording(ProgramState& state, const std::string& typed_name,
                          const std::function<bool()>& stop_requested) {
    return load_into_state(
        state, typed_name, [&](SampleTable& table, const std::string& station_id) {
            return load_recording_file(typed_name, table, station_id, stop_requested);
        });
}

LoadResult load_recording_at(ProgramState& state, const std::string& path,
                             const std::string& typed_name,
                             const std::function<bool()>& stop_requested) {
    return load_into_state(state, typed_name,
                           [&](SampleTable& table, const std::string& station_id) {
                               return load_recording_path(path, table, station_id, stop_requested);
                           });
}
