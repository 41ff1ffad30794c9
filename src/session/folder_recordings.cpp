#include "session/folder_recordings.h"

#include <system_error>

#include "common/text.h"
#include "recording/recording_read.h"
#include "recording/series_choice.h"
#include "session/folder_index.h"

namespace {

void add_station(std::vector<std::string>& stations, const std::string& name) {
    std::string station = station_of_series(name);
    if (station.empty()) return;
    for (const std::string& known : stations)
        if (same_but_case(known, station)) return;
    stations.push_back(station);
}

}  // namespace

std::optional<FolderRecording> folder_recording_of(const std::filesystem::path& path) {
    RecordingRead read = read_recording_opening(path.string());
    if (read.outcome != RecordingOutcome::loaded || !read.dated || !read.series.dates_known)
        return std::nullopt;
    const RecordingHeader& header = read.series.header;
    std::optional<CivilDate> date = parse_date(header.year + "-" + header.month + "-" + header.day);
    if (!date) return std::nullopt;
    FolderRecording recording{path, *date, day_number(*date), {}};
    add_station(recording.stations, header.station_id);
    for (const std::string& other : read.series.other_series)
        add_station(recording.stations, other);
    if (recording.stations.empty()) return std::nullopt;
    return recording;
}

void scan_folder_recordings(const std::filesystem::path& folder,
                            const std::function<void(const FolderRecording&)>& visit) {
    for_each_indexed_recording(folder, visit);
}

bool records_station(const FolderRecording& recording, const std::string& station) {
    for (const std::string& known : recording.stations)
        if (same_but_case(known, station)) return true;
    return false;
}

std::string loaded_station_of(const std::string& form_station, const FolderRecording& recording) {
    if (records_station(recording, form_station)) return form_station;
    return recording.stations.front();
}
