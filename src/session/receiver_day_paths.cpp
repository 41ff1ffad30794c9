#include "session/receiver_day_paths.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "recording/key_value_header.h"
#include "session/folder_index.h"

namespace {

// A header is read no further than this: the headers of the loggers' files
// are a few hundred bytes.
constexpr std::size_t kHeaderBytes = 8192;

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// YYYY-MM-DD at the head of the text, or nothing.
std::optional<std::string> leading_date(std::string_view text) {
    if (text.size() < 10) return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])))
            return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    return std::string(text.substr(0, 10));
}

}  // namespace

std::string receiver_day_key(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes(kHeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string site, monitor;
    std::optional<std::string> date;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the block's end
        std::string_view line(bytes.data() + at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        std::string_view key, value;
        if (split_header_line(line, key, value)) {
            std::string name = lower(key);
            if (name == "site" && site.empty()) site = lower(value);
            if (name == "monitorid" && monitor.empty()) monitor = std::string(value);
            if (name == "utc_starttime" && !date) date = leading_date(value);
            continue;
        }
        if (!line.empty() && line.front() == '#') continue;
        if (!date) date = leading_date(line);
        if (date) break;
    }
    if ((site.empty() && monitor.empty()) || !date) return {};
    return site + "|" + monitor + "|" + *date;
}

std::vector<std::filesystem::path> receiver_day_files(const std::filesystem::path& folder,
                                                      const std::filesystem::path& own,
                                                      const std::string& key, std::size_t most) {
    std::vector<std::filesystem::path> files;
    if (key.empty()) return files;
    // The folder's files in name order with their keys, read once for the
    // run (session/folder_index.h).
    for (const std::filesystem::path& file :
         indexed_files_with_text(folder, kReceiverDayText, receiver_day_key, key)) {
        if (files.size() >= most) break;
        std::error_code error;
        if (!std::filesystem::equivalent(file, own, error)) files.push_back(file);
    }
    return files;
}

// ---- the other paths, read for the finder ----------------------------------

#include "common/text.h"
#include "recording/recording_read.h"
#include "session/event_search.h"
#include "session/folder_recordings.h"
#include "session/level_kind.h"
#include "session/state.h"
#include "session/sun_operations.h"
#include "sun/daylight.h"
#include "sun/transmitters.h"

namespace {

std::vector<HoursSpan> spans_of(const std::vector<HourInterval>& intervals) {
    std::vector<HoursSpan> spans;
    for (const HourInterval& lit : intervals)
        spans.push_back({static_cast<float>(lit.begin_h), static_cast<float>(lit.end_h)});
    return spans;
}

// One path read from a file: the series of `station` (the file's own when
// empty), with its daylight when the receiver and the transmitter are known.
std::optional<OtherPath> other_path_of(const std::filesystem::path& file,
                                       const std::string& station,
                                       const std::optional<GeoPoint>& receiver,
                                       const CivilDate& date) {
    RecordingRead read = read_recording_file(file.string(), station);
    if (read.outcome != RecordingOutcome::loaded || !read.dated || read.series.samples.size() < 2)
        return std::nullopt;
    OtherPath path;
    path.series.reserve(read.series.samples.size());
    for (const Sample& sample : read.series.samples)
        path.series.push_back({sample.time, sample.level});
    path.additive_level = levels_additive(read.series.samples, read.series.additive_levels);
    std::string name = station.empty() ? read.series.header.station_id : station;
    std::optional<Transmitter> transmitter = find_transmitter(name);
    if (transmitter && receiver) {
        PathDaylight daylight = path_daylight(transmitter->position, *receiver,
                                              UtcDate{date.year, date.month, date.day});
        path.sunlit = spans_of(daylight.whole_path);
        path.part_sunlit = spans_of(daylight.transmitter_end);
        std::vector<HoursSpan> other_end = spans_of(daylight.receiver_end);
        path.part_sunlit.insert(path.part_sunlit.end(), other_end.begin(), other_end.end());
    }
    return path;
}

}  // namespace

std::vector<OtherPath> other_paths_of(const ProgramState& state) {
    std::vector<OtherPath> others;
    if (!is_loaded(state.loaded)) return others;
    const std::filesystem::path& loaded = state.loaded.path;
    std::optional<FolderRecording> recording = folder_recording_of(loaded);
    if (!recording) return others;
    std::optional<GeoPoint> receiver =
        receiver_position(state.sun_settings, state.loaded.facts).position;
    std::string own_station = loaded_station_of(state.form.station_id, *recording);
    for (const std::string& station : recording->stations) {
        if (others.size() >= kMostOtherPaths) break;
        if (same_but_case(station, own_station)) continue;
        if (std::optional<OtherPath> path =
                other_path_of(loaded, station, receiver, recording->date))
            others.push_back(std::move(*path));
    }
    std::string key = receiver_day_key(loaded);
    for (const std::filesystem::path& file :
         receiver_day_files(state.loaded.folder, loaded, key,
                            kMostOtherPaths - std::min(kMostOtherPaths, others.size())))
        if (std::optional<OtherPath> path = other_path_of(file, {}, receiver, recording->date))
            others.push_back(std::move(*path));
    return others;
}
