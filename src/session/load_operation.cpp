// Loading a recording by name: the table, the loaded recording's record, the
// form's fields and the notes.
#include "session/load_operation.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "common/cp437.h"
#include "recording/series_choice.h"
#include "session/load_message.h"

namespace {

// The stamp of the regular file the name leads to; nothing for a name that
// leads to no regular file.
std::optional<FileStamp> stamp_of(const std::string& name) {
    struct stat status {};
    if (name.empty() || ::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                     status.st_mtim.tv_nsec};
}

// Whether the load of the typed name with the station would read what the
// read ahead holds: the same name, the same station unless the file has one
// series only (the station chooses among several, and nothing else), a read
// that said what the file is (not a failure to open or read it, which a new
// try may mend), and the name still leading to that file, unchanged (the
// UTF-8 form is tried first: a file that came under it since would be read
// instead).
bool read_ahead_holds(const ReadAhead& ahead, const std::string& typed_name,
                      const std::string& station_id) {
    const RecordingRead& read = ahead.read;
    if (ahead.typed_name != typed_name) return false;
    if (ahead.station_id != station_id && read.series.other_series_count > 0) return false;
    if (read.outcome != RecordingOutcome::loaded && read.outcome != RecordingOutcome::refused &&
        read.outcome != RecordingOutcome::no_data)
        return false;
    if (stamp_of(read.opened_name) != ahead.stamp) return false;
    std::string utf8_name = utf8_from_cp437(typed_name);
    return read.opened_name == utf8_name || !stamp_of(utf8_name);
}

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
    // A series asked for by its place goes to the readers in the station's stead.
    std::string series = state.series_asked > 0 ? series_request(state.series_asked) : f.station_id;
    state.series_asked = 0;
    if (typed_name.empty()) {
        if (earlier_last_index >= 1) forget_loaded(loaded);
        return result;
    }
    RecordingLoad& load = result.load;
    load = load_file(table, series);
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
    std::shared_ptr<const ReadAhead> ahead = std::move(state.read_ahead);
    // The read ahead was of the station's series, not of one asked for by its place.
    if (ahead && state.series_asked == 0 &&
        read_ahead_holds(*ahead, typed_name, state.form.station_id))
        return load_into_state(state, typed_name, [&](SampleTable& table, const std::string&) {
            return load_read_series(ahead->read, table);
        });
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

std::shared_ptr<const ReadAhead> read_ahead(const std::string& typed_name,
                                            const std::string& station_id) {
    auto ahead = std::make_shared<ReadAhead>();
    ahead->typed_name = typed_name;
    ahead->station_id = station_id;
    std::string utf8_name = utf8_from_cp437(typed_name);
    std::optional<FileStamp> before[] = {stamp_of(utf8_name), stamp_of(typed_name)};
    ahead->read = read_recording_file(typed_name, station_id);
    // A file that changed while it was read (a logger still writing it) keeps
    // no stamp, and the load reads it again.
    std::optional<FileStamp> after = stamp_of(ahead->read.opened_name);
    if (after && after == before[ahead->read.opened_name == utf8_name ? 0 : 1])
        ahead->stamp = *after;
    return ahead;
}

RecordingHeader header_if_loaded(const ReadAhead& ahead) {
    auto scratch = std::make_unique<SampleTable>();
    RecordingLoad load = load_read_series(ahead.read, *scratch);
    return load.outcome == RecordingOutcome::loaded ? load.header : RecordingHeader{};
}
