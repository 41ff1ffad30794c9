#include "session/day_step.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "common/cp437.h"
#include "session/folder_recordings.h"

namespace {

std::string iso_date(const CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// True when `candidate` is nearer the loaded day than `best` on the side asked for.
bool is_nearer(const FolderRecording& candidate, const std::optional<FolderRecording>& best,
               int64_t loaded_day, bool towards_later) {
    int64_t distance =
        towards_later ? candidate.day_number - loaded_day : loaded_day - candidate.day_number;
    if (distance <= 0) return false;
    if (!best) return true;
    int64_t best_distance =
        towards_later ? best->day_number - loaded_day : loaded_day - best->day_number;
    if (distance != best_distance) return distance < best_distance;
    return candidate.path.filename() < best->path.filename();
}

}  // namespace

DayStep neighbouring_day(const ProgramState& state, bool towards_later) {
    DayStep step;
    if (!is_loaded(state.loaded)) return step;
    std::optional<FolderRecording> loaded = folder_recording_of(state.loaded.path);
    if (!loaded) {
        step.kind = DayStep::Kind::no_date;
        return step;
    }
    step.station = loaded_station_of(state.form.station_id, *loaded);
    step.loaded_date = loaded->date;
    std::optional<FolderRecording> best;
    scan_folder_recordings(state.loaded.folder, [&](const FolderRecording& recording) {
        if (records_station(recording, step.station) &&
            is_nearer(recording, best, loaded->day_number, towards_later))
            best = recording;
    });
    if (!best) {
        step.kind = DayStep::Kind::none;
        return step;
    }
    step.kind = DayStep::Kind::found;
    step.path = best->path;
    step.typed_name = shown_beside_loaded(state.loaded, best->path);
    return step;
}

std::string day_step_message(const DayStep& step, bool towards_later) {
    switch (step.kind) {
        case DayStep::Kind::found: return {};
        case DayStep::Kind::nothing_loaded: return "No recording is loaded: N loads one";
        case DayStep::Kind::no_date:
            return "The recording gives no date and station: no next or previous day";
        case DayStep::Kind::none:
            return std::string("No ") + (towards_later ? "later" : "earlier") + " recording of " +
                   cp437_from_utf8(step.station) + " than " + iso_date(step.loaded_date) +
                   " in this folder";
    }
    return {};
}
