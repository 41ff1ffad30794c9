// A folder's files as a run knows them: listed once and kept while the
// folder's modification time holds (adding, removing or renaming an entry
// changes it), with what was read of each file kept beside it: the dated
// recording its first block describes, and texts that other operations work
// out from a file (the receiver's day of its header). The day keys, the
// stacked page of a date, the quiet-day curve and every thread of a
// listing of events ask the one index of a folder, so that a folder of
// thousands of recordings is listed and read once per run, not at every
// key press or for every recording of the listing.
//
// A folder changed in the last seconds is listed again each time (a change
// within the clock's tick after a listing would keep its time). What a file
// gave nothing of is read again when the file has changed since, if its
// first block was not full then: a logger's new file has its header and its
// first sample only a little while after it appears.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/folder_recordings.h"

// What `work_out` gives for the file, kept in the index of the file's
// folder under `kind` (one name for each way of working out; an empty text
// counts as nothing read); worked out at each asking when the folder has no
// kept index or does not list the file. A folder is named as given, an
// empty name being the current folder.
std::string indexed_text(const std::filesystem::path& file, const std::string& kind,
                         const std::function<std::string(const std::filesystem::path&)>& work_out);

// Offers every dated recording of the folder (its regular files, in the
// order the folder lists them) to `visit`, one at a time.
void for_each_indexed_recording(const std::filesystem::path& folder,
                                const std::function<void(const FolderRecording&)>& visit);

// Every regular file of the folder, in name order, with what `work_out`
// gives for it (kept under `kind`).
std::vector<std::pair<std::filesystem::path, std::string>> indexed_texts(
    const std::filesystem::path& folder, const std::string& kind,
    const std::function<std::string(const std::filesystem::path&)>& work_out);

// The regular files of the folder, in name order, for which `work_out`
// (kept under `kind`) gives `wanted`.
std::vector<std::filesystem::path> indexed_files_with_text(
    const std::filesystem::path& folder, const std::string& kind,
    const std::function<std::string(const std::filesystem::path&)>& work_out,
    const std::string& wanted);

// Counts of what the indexes did, for the tests and the benchmarks.
struct FolderIndexCounts {
    long listings = 0;    // folders listed
    long files_read = 0;  // files read into an index for a recording or a text
};
FolderIndexCounts folder_index_counts();
