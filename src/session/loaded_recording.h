// What is loaded: the one record of the recording on the plot. Every
// operation that looks at the recording's file or its folder (the guides'
// flare list and flux, the Sun's day, the quiet-day curve, the day keys, the
// date's paths, the picture, the batch outputs) asks it, never the name
// typed in the file-name field: a load sets it only when it succeeds, and a
// refused load that leaves the earlier recording on the plot leaves it as it
// was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "recording/level_facts.h"
#include "recording/recording_file.h"
#include "recording/recording_header.h"
#include "recording/sample_table.h"

// What a loaded recording said of itself that the Sun's layers, the level
// scale and the analyses use: the receiver's position as its header wrote
// it, whether its levels were dB (which offers the dB scale), and whether
// they lie on an additive scale, with their clipped stretches (which the
// plot spans and marks, and the analyses take differences of).
struct RecordingFacts {
    std::string latitude;
    std::string longitude;
    bool levels_in_db = false;
    LevelFacts levels;
    int64_t series_number = 1;  // the loaded series' place among the file's, from 1
    int64_t series_count = 1;   // the file's series
};

struct LoadedRecording {
    // The samples plotted and the cursor on them; last_index < 1: nothing is
    // loaded, and the texts below are empty.
    SampleTable table;
    std::string typed_name;        // the name as typed (code page 437), as its field shows it
    std::filesystem::path path;    // the file the load opened, as the file system spells it
    std::filesystem::path folder;  // the folder of path: "." for a file of the current folder
    RecordingHeader header;        // what its header names
    RecordingFacts facts;          // its receiver's position, its levels' kind, its series
    // One more with every load that changed what is loaded (another
    // recording, or none any more): what a cache was worked out for.
    std::uint64_t generation = 0;
};

// True while a recording is loaded (its table holds at least two samples).
bool is_loaded(const LoadedRecording& loaded);

// The folder of the loaded recording; "." when nothing is loaded (the
// folders looked in are then the current one's).
std::filesystem::path loaded_folder(const LoadedRecording& loaded);

// Makes the load that succeeded, of the file named typed_name, what is loaded.
void take_loaded(LoadedRecording& loaded, const std::string& typed_name, const RecordingLoad& load);

// Nothing is loaded any more (the table's last_index is already 0).
void forget_loaded(LoadedRecording& loaded);

// How a file of the loaded recording's folder is written on the screen: the
// folder as it was typed, the file's own name in code page 437 (as the
// typed name's, when that opened by its bytes as typed).
std::string shown_beside_loaded(const LoadedRecording& loaded, const std::filesystem::path& file);

// What a cache of the loaded day was worked out for: the load, and the texts
// of the form (and of the command line) that it reads. The cache is worked
// out again when either changes.
struct LoadedDayKey {
    std::uint64_t generation = 0;
    std::string form;
    bool operator==(const LoadedDayKey&) const = default;
};

// The key of a cache that reads those texts beside the loaded recording.
inline LoadedDayKey day_key(const LoadedRecording& loaded, std::string form_texts) {
    return {loaded.generation, std::move(form_texts)};
}
