#include "session/folder_recordings.h"

#include <system_error>

#include "common/cp437.h"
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

std::filesystem::path folder_of_typed_name(const std::string& typed_name) {
    std::filesystem::path parent = std::filesystem::path(utf8_from_cp437(typed_name)).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string typed_name_beside(const std::string& typed_name, const std::filesystem::path& file) {
    std::size_t slash = typed_name.find_last_of('/');
    std::string folder =
        slash == std::string::npos ? std::string() : typed_name.substr(0, slash + 1);
    return folder + cp437_from_utf8(file.filename().string());
}

std::string loaded_station_of(const std::string& form_station, const FolderRecording& recording) {
    if (records_station(recording, form_station)) return form_station;
    return recording.stations.front();
}
