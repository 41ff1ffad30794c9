#include "recording/series_choice.h"

#include "common/digits.h"
#include "common/text.h"
#include "recording/text_cells.h"

namespace {

constexpr char kRequestMark = '\x01';

bool is_letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c);
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool names_station(std::string_view name, const std::string& station) {
    std::string upper = upper_case(std::string(trim_blanks(name)));
    if (upper.compare(0, station.size(), station) != 0) return false;
    return upper.size() == station.size() || !is_letter_or_digit(upper[station.size()]);
}

}  // namespace

std::size_t chosen_series(const std::vector<std::string>& names, std::string_view station_id) {
    if (int64_t number = requested_series(station_id); number > 0)
        return number <= static_cast<int64_t>(names.size()) ? static_cast<std::size_t>(number - 1)
                                                            : 0;
    std::string station = upper_case(std::string(trim_blanks(station_id)));
    if (station.empty()) return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names_station(names[i], station)) return i;
    return 0;
}

std::string station_of_series(std::string_view name) {
    name = trim_blanks(name);
    std::size_t length = 0;
    while (length < name.size() && is_letter_or_digit(name[length])) ++length;
    if (length < 3 || length > 6 || !is_letter(name[0])) return {};
    return std::string(name.substr(0, length));
}

bool is_flux_column(std::string_view name) {
    std::string lower = lower_case(std::string(name));
    for (const char* word : {"x-ray", "xray", "x ray", "proton", "goes"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::size_t choose_numbered_series(const std::vector<std::string>& names,
                                   std::string_view station_id, SeriesRead& read) {
    std::size_t chosen = chosen_series(names, station_id);
    read.series = names[chosen];
    read.series_by_number = true;
    read.series_number = static_cast<int64_t>(chosen) + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == chosen) continue;
        ++read.other_series_count;
        if (read.other_series.size() < kMaxListedSeries) read.other_series.push_back(names[i]);
    }
    return chosen;
}

std::string series_request(int64_t number) {
    return kRequestMark + std::to_string(number);
}

int64_t requested_series(std::string_view station_id) {
    if (station_id.size() < 2 || station_id[0] != kRequestMark) return 0;
    constexpr std::size_t kMostDigits = 9;
    std::string_view digits = station_id.substr(1);
    if (digits.size() > kMostDigits) return 0;
    int64_t number = 0;
    for (char c : digits) {
        if (!is_digit(c)) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}
