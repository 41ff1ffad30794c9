#include "session/loaded_recording.h"

#include <algorithm>

#include "common/cp437.h"

bool is_loaded(const LoadedRecording& loaded) {
    return loaded.table.last_index >= 1;
}

std::filesystem::path loaded_folder(const LoadedRecording& loaded) {
    if (!is_loaded(loaded) || loaded.folder.empty()) return ".";
    return loaded.folder;
}

void take_loaded(LoadedRecording& loaded, const std::string& typed_name,
                 const RecordingLoad& load) {
    loaded.typed_name = typed_name;
    loaded.path = load.read.opened_name;
    loaded.folder = loaded.path.parent_path();
    if (loaded.folder.empty()) loaded.folder = ".";
    loaded.header = load.header;
    const SeriesRead& series = load.read.series;
    loaded.facts = {series.receiver_latitude,
                    series.receiver_longitude,
                    series.levels_in_db,
                    load.levels,
                    std::max<int64_t>(1, series.series_number),
                    series.other_series_count + 1};
    ++loaded.generation;
}

void forget_loaded(LoadedRecording& loaded) {
    loaded.typed_name.clear();
    loaded.path.clear();
    loaded.folder.clear();
    loaded.header = {};
    loaded.facts = {};
    ++loaded.generation;
}

std::string shown_beside_loaded(const LoadedRecording& loaded, const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // A name that opened by its bytes as typed is shown by those bytes.
    if (loaded.path.string() != loaded.typed_name) name = cp437_from_utf8(name);
    std::filesystem::path typed_folder = std::filesystem::path(loaded.typed_name).parent_path();
    if (typed_folder.empty() || typed_folder == ".") return name;
    return (typed_folder / name).string();
}
