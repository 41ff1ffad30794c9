#include "app/picture_series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/batch_picture.h"
#include "app/folder_picture_file.h"
#include "app/ordered_jobs.h"
#include "common/error_output.h"
#include "control/program.h"
#include "session/event_search.h"

namespace {

// An event's picture shows half an hour on either side of it: the trace's
// level before the rise and its recovery after, as an observer frames it.
constexpr int kFlareMargin_min = 30;
// The pictures of a folder are compressed at zlib's fastest level: half the
// time of the single picture's setting for files about a quarter larger, the
// same pixels. Each is renamed into place unsynced, and the folder synced
// once at the end: a year of a path then takes about 0.6 s of CPU on one
// processor.
constexpr PngCompression kFolderCompression{1, 13, 7, 0, 0, 0, 0, 0};
constexpr int kMinutesOfDay = 1440;
// A thread may draw this many pictures ahead of the one whose stderr lines
// are due: enough that one slow recording does not stall the others.
constexpr std::size_t kHeldPicturesPerThread = 4;

// The four digits of a flare time as the list writes it ("1402", "U0230").
std::string digits_of(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.size() == 4 ? digits : std::string("0000");
}

std::string hhmm_text(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

ZoomSpan span_around(double begin_h, double end_h) {
    int first_min = static_cast<int>(begin_h * 60.0) - kFlareMargin_min;
    int last_min = static_cast<int>(end_h * 60.0 + 0.999) + kFlareMargin_min;
    first_min = std::clamp(first_min, 0, kMinutesOfDay - 1);
    last_min = std::clamp(last_min, first_min + 1, kMinutesOfDay);
    return ZoomSpan{first_min, last_min, hhmm_text(first_min) + "-" + hhmm_text(last_min)};
}

// The event's picture, zoomed to the span with the guides on; false when it
// was not written.
bool write_event_picture(const Options& options, const ZoomSpan& span, const std::string& path,
                         const std::string& what) {
    Options shown = options;
    shown.guides_on = true;
    shown.zoom = span;
    say_on_stderr(path + ": " + what + ", " + span.text);
    return draw_batch_picture(shown, path, nullptr, false) == kExitNormal;
}

}  // namespace

std::string event_picture_name(const std::string& picture_path, const std::string& hhmm,
                               std::vector<std::string>& taken) {
    std::filesystem::path path(picture_path);
    std::string extension = path.extension().string();
    std::string stem = picture_path.substr(0, picture_path.size() - extension.size());
    if (extension.empty()) extension = ".png";
    std::string name = stem + "_" + hhmm + extension;
    for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
        name = stem + "_" + hhmm + "-" + std::to_string(n) + extension;
    taken.push_back(name);
    return name;
}

std::optional<ZoomSpan> flare_picture_span(const Flare& flare) {
    const std::optional<FlareTime>& first = flare.begin ? flare.begin : flare.max;
    const std::optional<FlareTime>& last = flare.end ? flare.end : flare.max;
    if (!first || !last) return std::nullopt;
    return span_around(first->hours, last->hours);
}

ZoomSpan proposal_picture_span(const Proposal& proposal) {
    return span_around(proposal.begin_h, proposal.end_h);
}

int write_event_pictures(const Options& options, const BatchFound& found) {
    bool written = true;
    std::vector<std::string> taken;
    for (const Flare& flare : options.each_flare ? found.flares : std::vector<Flare>{}) {
        if (!options.every_flare_class && !is_c_class_or_above(flare)) continue;
        std::optional<ZoomSpan> span = flare_picture_span(flare);
        if (!span) continue;
        const std::optional<FlareTime>& named = flare.begin ? flare.begin : flare.max;
        std::string path = event_picture_name(options.picture_path, digits_of(named->text), taken);
        written &= write_event_picture(options, *span, path, "flare " + flare.class_text);
    }
    for (const Proposal& proposal : found.proposals) {
        std::string begin = hhmm_of_hours(proposal.begin_h);
        std::string path = event_picture_name(options.picture_path, begin, taken);
        written &=
            write_event_picture(options, proposal_picture_span(proposal), path,
                                "proposed event " + begin + "-" + hhmm_of_hours(proposal.end_h));
    }
    return written ? kExitNormal : kExitUsage;
}

std::vector<std::string> folder_picture_names(const std::string& folder,
                                              const std::vector<std::string>& recordings) {
    std::vector<std::string> names;
    for (const std::string& recording : recordings) {
        std::string stem = std::filesystem::path(recording).stem().string();
        if (stem.empty()) stem = "recording";
        std::string name = folder + stem + ".png";
        for (int n = 2; std::find(names.begin(), names.end(), name) != names.end(); ++n)
            name = folder + stem + "-" + std::to_string(n) + ".png";
        names.push_back(name);
    }
    return names;
}

int write_folder_pictures(const Options& options) {
    const std::vector<std::string>& recordings = options.recordings;
    std::error_code error;
    std::filesystem::create_directories(options.picture_path, error);
    std::vector<std::string> names = folder_picture_names(options.picture_path, recordings);
    const PictureWriting writing{kFolderCompression, false, new_picture_mode()};
    // Each picture's lines on stderr are held until those of the recordings
    // before it have been printed, so that they read in the order of the
    // files however the threads finish.
    auto work = [&](std::size_t job, int) {
        Options one = options;
        one.recording_name = recordings[job];
        one.recordings = {recordings[job]};
        HeldStderrLines said;
        JobResult result;
        result.ok = draw_batch_picture(one, names[job], nullptr, false, writing) == kExitNormal;
        result.text = said.text();
        return result;
    };
    bool failed = false;
    auto deliver = [&](std::size_t, const JobResult& result) {
        std::fputs(result.text.c_str(), stderr);
        failed |= !result.ok;
    };
    std::size_t jobs =
        std::min<std::size_t>(options.jobs > 0 ? static_cast<std::size_t>(options.jobs)
                                               : std::max(1u, std::thread::hardware_concurrency()),
                              recordings.size());
    run_jobs_in_order(recordings.size(), static_cast<int>(jobs), kHeldPicturesPerThread * jobs,
                      work, deliver);
    sync_pictures_folder(options.picture_path);
    return failed ? kExitUsage : kExitNormal;
}
