#include "session/view_inputs.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/digits.h"
#include "common/numeric_value.h"
#include "common/text.h"

namespace {

constexpr int kLargestPictureNumber = 999;

// The hours of a time field whose first four characters are HHMM.
std::optional<double> hhmm_hours(const std::string& time) {
    if (time.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i)
        if (!is_digit(time[i])) return std::nullopt;
    int hours = (time[0] - '0') * 10 + (time[1] - '0');
    int minutes = (time[2] - '0') * 10 + (time[3] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours + minutes / 60.0;
}

std::optional<int> whole_in(const std::string& text, int lowest, int highest) {
    double value = numeric_value(text);
    if (value != std::floor(value) || value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

std::string date_digits(const EventForm& form) {
    std::optional<FlareDate> date = flare_date_of(form);
    if (!date) return form.date_code.empty() ? "undated" : form.date_code;
    std::string text = date_text(*date);  // YYYY-MM-DD
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

}  // namespace

EventMarks event_marks_of(const EventForm& form) {
    EventMarks marks;
    if (form.begin_entered) marks.begin_h = hhmm_hours(form.begin_time);
    if (form.end_entered) marks.end_h = hhmm_hours(form.end_time);
    if (form.peak_entered) marks.peak_h = hhmm_hours(form.peak_time);
    return marks;
}

std::optional<FlareDate> flare_date_of(const EventForm& form) {
    std::string year = trim_spaces(form.year);
    if (year.size() != 4 && year.size() != 2) return std::nullopt;
    for (char c : year)
        if (!is_digit(c)) return std::nullopt;
    int year_number = std::stoi(year);
    if (year.size() == 2) year_number += year_number >= 70 ? 1900 : 2000;
    std::optional<int> month = whole_in(form.month, 1, 12);
    std::optional<int> day = whole_in(form.day, 1, 31);
    if (!month || !day) return std::nullopt;
    return FlareDate{year_number, *month, *day};
}

std::filesystem::path picture_path_for(const EventForm& form, const LoadedRecording& loaded) {
    std::filesystem::path folder = loaded_folder(loaded);
    std::string stem = is_loaded(loaded) ? loaded.path.stem().string() : std::string("screen");
    if (stem.empty()) stem = "screen";
    std::string base = stem + "_" + date_digits(form);
    std::filesystem::path path = folder / (base + ".png");
    // A name is taken by whatever the folder holds under it, a link that
    // leads nowhere too: the picture never goes through a link.
    auto taken = [](const std::filesystem::path& name) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
    };
    for (int n = 2; taken(path) && n <= kLargestPictureNumber; ++n)
        path = folder / (base + "-" + std::to_string(n) + ".png");
    if (taken(path)) return {};
    return folder == "." ? path.filename() : path;
}
