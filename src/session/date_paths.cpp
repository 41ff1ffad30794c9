#include "session/date_paths.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/text.h"
#include "recording/recording_read.h"
#include "session/folder_recordings.h"

namespace {

bool has_station(const std::vector<DatePath>& paths, const std::string& station) {
    return std::any_of(paths.begin(), paths.end(), [&station](const DatePath& path) {
        return same_but_case(path.station, station);
    });
}

// The paths of one recording of the date that are not taken yet, each read
// with its station; those beyond the page's room are only counted.
void take_paths_of(const FolderRecording& recording, DatePaths& gathered) {
    for (const std::string& station : recording.stations) {
        if (has_station(gathered.paths, station)) continue;
        if (gathered.paths.size() >= kMaxStackedPaths) {
            ++gathered.paths_left_out;
            continue;
        }
        RecordingRead read = read_recording_file(recording.path.string(), station);
        if (read.outcome != RecordingOutcome::loaded || !read.dated ||
            read.series.samples.size() < 2)
            continue;
        gathered.paths.push_back({station, std::move(read.series.samples), false});
    }
}

}  // namespace

DatePaths gather_date_paths(const ProgramState& state) {
    DatePaths gathered;
    if (!is_loaded(state.loaded)) return gathered;
    std::optional<FolderRecording> loaded = folder_recording_of(state.loaded.path);
    if (!loaded) return gathered;
    gathered.dated = true;
    gathered.date = loaded->date;
    DatePath own{loaded_station_of(state.form.station_id, *loaded), {}, true};
    own.samples.assign(state.loaded.table.samples.begin(),
                       state.loaded.table.samples.begin() + state.loaded.table.last_index + 1);
    gathered.paths.push_back(std::move(own));
    // The folder's files come in no order: they are taken by name, so that
    // the page is the same on every file system.
    std::vector<FolderRecording> of_date;
    scan_folder_recordings(state.loaded.folder, [&](const FolderRecording& recording) {
        if (recording.day_number == loaded->day_number) of_date.push_back(recording);
    });
    std::sort(of_date.begin(), of_date.end(),
              [](const FolderRecording& a, const FolderRecording& b) { return a.path < b.path; });
    for (const FolderRecording& recording : of_date) take_paths_of(recording, gathered);
    std::sort(gathered.paths.begin() + 1, gathered.paths.end(),
              [](const DatePath& a, const DatePath& b) { return a.station < b.station; });
    return gathered;
}
