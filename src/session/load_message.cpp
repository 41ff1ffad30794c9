// The sentences of a load's outcome, reason and counts.
#include "session/load_message.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/visible_text.h"

namespace {

constexpr std::size_t kMessage_chars = 80;

std::string count_of(int64_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

const char* not_opened_reason(const OpenFailure& failure) {
    if (failure.not_regular) return "Not a regular file";
    switch (failure.error_number) {
        case ENOENT:
        case ENOTDIR: return "No such file";  // also a missing folder on the way
        case EACCES:
        case EPERM: return "Permission denied";
        case EISDIR: return "Is a folder";
        case ENXIO:  // a socket, or a device that is not there
        case ENODEV: return "Not a regular file";
        default: return std::strerror(failure.error_number);
    }
}

std::string read_failure_text(const ReadFailure& failure) {
    if (!failure.while_reading) return "Reading the file failed: recording not loaded.";
    return "Reading the file failed (" + std::string(std::strerror(failure.error_number)) +
           "): recording not loaded.";
}

// "This is an X-ray flux list, not a recording: nothing loaded."
std::string not_recording_text(NotRecording kind) {
    switch (kind) {
        case NotRecording::none: return {};
        case NotRecording::xray_flux_list:
            return "This is an X-ray flux list, not a recording: nothing loaded.";
        case NotRecording::flare_list:
            return "This is a flare list, not a recording: nothing loaded.";
        case NotRecording::picture: return "This is a picture, not a recording: nothing loaded.";
        case NotRecording::compressed:
            return "This is a compressed file, not a recording: unpack it first. Nothing loaded.";
        case NotRecording::table_without_times:
            return "This is a table whose columns hold no times, not a recording: nothing loaded.";
    }
    return {};
}

std::string refusal_text(const RecordingLoad& load) {
    const SeriesRead& read = load.read.series;
    switch (load.refusal) {
        case LoadRefusal::none: return {};
        case LoadRefusal::no_complete_sample:
            return "The file holds no complete sample: nothing loaded.";
        case LoadRefusal::untimed_values:
            return "Levels without times (no UTC_StartTime or LogInterval): file not loaded.";
        case LoadRefusal::no_usable_sample:
            if (read.broken_lines > 0)
                return "No usable sample (" +
                       count_of(read.broken_lines, " bad line", " bad lines") +
                       "): file not loaded.";
            return "No usable sample in the file: file not loaded.";
        case LoadRefusal::not_finite:
            return "A time or level is too large to use: recording not loaded.";
        case LoadRefusal::zero_largest_level:
            return "The largest level is 0, so the levels cannot be scaled: recording not loaded.";
        case LoadRefusal::equal_times:
            return "First and last times are equal: no time range to plot. Recording not loaded.";
        case LoadRefusal::scaled_not_finite:
            return "A scaled level is too large to use: recording not loaded.";
        case LoadRefusal::not_a_recording: return not_recording_text(load.read.not_recording);
    }
    return {};
}

std::vector<LoadNote> number_format_notes(const SeriesRead& read) {
    if (read.samples_in_file > static_cast<int64_t>(read.samples.size()))
        return {{NoteRank::cut_short, "The file holds " + std::to_string(read.samples_in_file) +
                                          " samples; only the first 8001 are loaded."}};
    if (read.incomplete_end)
        return {
            {NoteRank::cut_short, "The data end inside a sample: that last sample is left out."}};
    return {};
}

// "Series NAA loaded; also NLK, GQD." The others are named while the note
// stays short enough for row 24; any more are counted.
std::string series_note(const SeriesRead& read) {
    constexpr std::size_t kNamed_chars = 56;
    std::string text = "Series " + read.series + " loaded; also ";
    int64_t named = 0;
    for (const std::string& name : read.other_series) {
        if (named > 0 && text.size() + name.size() + 2 > kNamed_chars) break;
        text += (named > 0 ? ", " : "") + name;
        ++named;
    }
    int64_t unnamed = read.other_series_count - named;
    if (unnamed > 0)
        text +=
            ", " + std::to_string(unnamed) + (unnamed == 1 ? " other" : " others") + " in the file";
    return text + ".";
}

// "Column 2 of 4 shown (K: next)." or "Channel 1 phase shown, 2 of 4 series
// (K: next)." for series known by their place alone (a file's unnamed
// columns, a receiver's channels), short enough to stand beside a warning
// count on row 24.
std::string numbered_series_note(const SeriesRead& read) {
    std::string count = std::to_string(read.other_series_count + 1);
    std::string number = std::to_string(read.series_number);
    bool column =
        !read.series.empty() && read.series.find_first_not_of("0123456789") == std::string::npos;
    if (column) return "Column " + number + " of " + count + " shown (K: next).";
    std::string name = read.series;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 32);
    return name + " shown, " + number + " of " + count + " series (K: next).";
}

std::vector<LoadNote> dated_notes(const SeriesRead& read) {
    std::vector<LoadNote> notes;
    if (read.broken_lines > 0)
        notes.push_back({NoteRank::bad_lines,
                         count_of(read.broken_lines, " bad line", " bad lines") + " skipped."});
    if (read.outside_day > 0)
        notes.push_back({NoteRank::outside_day, count_of(read.outside_day, " sample", " samples") +
                                                    " outside the first 24 hours left out."});
    if (read.warning_lines > 0)
        notes.push_back(
            {NoteRank::warnings,
             count_of(read.warning_lines, " warning line", " warning lines") + " skipped."});
    if (!read.series.empty())
        notes.push_back({NoteRank::series,
                         read.series_by_number ? numbered_series_note(read) : series_note(read)});
    if (read.averaged_by > 1)
        notes.push_back({NoteRank::averaged, std::to_string(read.day_samples) +
                                                 " samples averaged by " +
                                                 std::to_string(read.averaged_by) + " to " +
                                                 std::to_string(read.samples.size()) + "."});
    if (read.levels_in_db) notes.push_back({NoteRank::decibels, "dB made linear."});
    return notes;
}

// No recording runs for a year: a number-pair time past a leap year of
// hours is a stamp of another kind (seconds since 1970, most likely, before
// 2001 or after 2286, which the timestamped form does not take), read as
// hours all the same, as the format always has.
constexpr double kMostHoursOfARecording = 366.0 * 24.0;

// The note of a number-pair file whose times are no hours, if it is one.
std::optional<LoadNote> unlike_hours_note(const RecordingRead& read) {
    if (read.dated || read.format != RecordingFormat::number_pair) return std::nullopt;
    double largest_h = 0.0;
    for (const Sample& sample : read.series.samples)
        largest_h = std::max(largest_h, std::fabs(static_cast<double>(sample.time)));
    if (!(largest_h > kMostHoursOfARecording)) return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text,
                  "Times up to %.3g: not hours of a day (seconds since 1970?); read as hours.",
                  largest_h);
    return LoadNote{NoteRank::unlike_hours, text};
}

// "Station "/.." left out: not letters and digits." The value is cut short,
// so that row 24 keeps room for the other notes, and its control characters
// are shown as escapes.
std::string left_out_note(const HeaderValueLeftOut& left_out) {
    constexpr std::size_t kShownValue_chars = 8;
    const char* name = "Date";
    const char* held = "digits";
    if (left_out.field == Field::station_id) name = "Station", held = "letters and digits";
    if (left_out.field == Field::frequency) name = "Frequency", held = "digits and a point";
    std::string shown = visible_text(std::string_view(left_out.value).substr(0, kShownValue_chars));
    if (left_out.value.size() > kShownValue_chars) shown += "...";
    return std::string(name) + " \"" + shown + "\" left out: not " + held + ".";
}

// The notes of samples that were read, loaded or refused. A refusal of a
// number format, and of a dated file without a usable sample, says only why.
std::vector<LoadNote> read_notes(const RecordingLoad& load) {
    const RecordingRead& read = load.read;
    bool refused = load.refusal != LoadRefusal::none;
    bool counts_said = load.refusal != LoadRefusal::not_a_recording &&
                       (read.dated ? load.refusal != LoadRefusal::untimed_values &&
                                         load.refusal != LoadRefusal::no_usable_sample
                                   : !refused);
    std::vector<LoadNote> notes;
    if (counts_said)
        notes = read.dated ? dated_notes(read.series) : number_format_notes(read.series);
    if (refused) add_note(notes, {NoteRank::refusal, refusal_text(load)});
    if (!refused)
        if (std::optional<LoadNote> note = unlike_hours_note(read)) add_note(notes, *note);
    return notes;
}

// "From the file: date, station." with the year, month and day named as the
// date when all three were taken.
std::string header_note(const std::vector<Field>& taken) {
    auto has = [&taken](Field field) {
        return std::find(taken.begin(), taken.end(), field) != taken.end();
    };
    bool whole_date = has(Field::year) && has(Field::month) && has(Field::day);
    std::vector<std::string> names;
    if (whole_date) names.emplace_back("date");
    const std::pair<Field, const char*> kNamed[] = {{Field::station_id, "station"},
                                                    {Field::frequency, "frequency"},
                                                    {Field::year, "year"},
                                                    {Field::month, "month"},
                                                    {Field::day, "day"}};
    for (const auto& [field, name] : kNamed) {
        bool date_part = field == Field::year || field == Field::month || field == Field::day;
        if (has(field) && !(whole_date && date_part)) names.emplace_back(name);
    }
    std::string note = "From the file: ";
    for (std::size_t i = 0; i < names.size(); ++i) note += (i > 0 ? ", " : "") + names[i];
    return note + ".";
}

}  // namespace

std::vector<LoadNote> load_notes(const RecordingLoad& load) {
    switch (load.outcome) {
        case RecordingOutcome::not_found:
            return {{NoteRank::refusal, std::string(not_opened_reason(load.read.open_failure)) +
                                            ": recording not loaded."}};
        case RecordingOutcome::no_data:
            return {{NoteRank::refusal, "File is empty: nothing loaded."}};
        case RecordingOutcome::read_failed:
            return {{NoteRank::refusal, read_failure_text(load.read.read_failure)}};
        case RecordingOutcome::refused:
        case RecordingOutcome::loaded: return read_notes(load);
        case RecordingOutcome::stopped: return {};
    }
    return {};
}

std::vector<LoadNote> load_notes(const RecordingLoad& load, bool earlier_kept,
                                 const HeaderTaken& taken) {
    std::vector<LoadNote> notes = load_notes(load);
    if (earlier_kept) add_note(notes, {NoteRank::refusal, "The earlier recording stays."});
    if (!taken.fields.empty()) add_note(notes, {NoteRank::form_fields, header_note(taken.fields)});
    std::string left_out;
    for (const HeaderValueLeftOut& value : taken.left_out)
        left_out += (left_out.empty() ? "" : " ") + left_out_note(value);
    if (!left_out.empty()) add_note(notes, {NoteRank::header_left_out, left_out});
    return notes;
}

std::string message_of_notes(const std::vector<LoadNote>& notes) {
    std::string message;
    for (const LoadNote& note : notes) {
        std::size_t length = message.size() + (message.empty() ? 0 : 1) + note.text.size();
        if (length > kMessage_chars) continue;
        message += (message.empty() ? "" : " ") + note.text;
    }
    return message;
}

std::string load_message(const RecordingLoad& load, bool earlier_kept, const HeaderTaken& taken) {
    switch (load.outcome) {
        case RecordingOutcome::not_found:
        case RecordingOutcome::no_data:
        case RecordingOutcome::read_failed: return load_notes(load).front().text;
        case RecordingOutcome::refused:
        case RecordingOutcome::loaded:
            return message_of_notes(load_notes(load, earlier_kept, taken));
        case RecordingOutcome::stopped: return {};
    }
    return {};
}

std::string load_message(const RecordingLoad& load) {
    return load_message(load, false, {});
}

void add_note(std::vector<LoadNote>& notes, LoadNote note) {
    auto after = std::upper_bound(notes.begin(), notes.end(), note.rank,
                                  [](NoteRank rank, const LoadNote& n) { return rank < n.rank; });
    notes.insert(after, std::move(note));
}
