// The dated recordings of a folder, known by the station and date their
// headers give, whatever their file names: the other days of a path and
// the other paths of a date are found through them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recording/utc_time.h"

// One dated recording of a folder, as its first block describes it.
struct FolderRecording {
    std::filesystem::path path;
    CivilDate date;                     // of the first sample
    int64_t day_number = 0;             // of date
    std::vector<std::string> stations;  // every series that is a station, the first chosen first
};

// The dated recording the file is, from its first block alone; nothing for a
// file that is no dated recording with a station (a clock-time or
// number-pair file, a flare list, a picture) or cannot be read.
std::optional<FolderRecording> folder_recording_of(const std::filesystem::path& path);

// Offers every dated recording of the folder (regular files only, in no
// particular order) to `visit`, one at a time. Each file's first block is
// read once for the run, through the folder's index (session/folder_index.h),
// and only one is held at once.
void scan_folder_recordings(const std::filesystem::path& folder,
                            const std::function<void(const FolderRecording&)>& visit);

// True when the recording holds a series of the station (letters in any case).
bool records_station(const FolderRecording& recording, const std::string& station);

// The station of a loaded series: the form's, when the recording has a
// series of it (the load chose that one), else the recording's first.
std::string loaded_station_of(const std::string& form_station, const FolderRecording& recording);
