#include "recording/not_recording.h"

#include <algorithm>
#include <string_view>

#include "common/digits.h"
#include "common/flare_list_heading.h"
#include "common/text.h"

namespace {

// The data have their NUL bytes dropped and end at a Ctrl+Z, so each
// signature is given as the data show it (PNG's ends before its Ctrl+Z).
constexpr std::string_view kPictureSignatures[] = {
    "\x89PNG",
    "\xFF\xD8\xFF",
    "GIF87a",
    "GIF89a",
};
constexpr std::string_view kCompressedSignatures[] = {
    "\x1F\x8B",
    "\xFD"
    "7zXZ",
    "PK\x03\x04",
    "\x28\xB5\x2F\xFD",
    "7z\xBC\xAF\x27\x1C",
};

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string lowered(std::string_view text) {
    return lower_case(std::string(text));
}

bool ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool any_line_holds(const std::vector<std::string>& lines, std::string_view lower_word) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return lowered(line).find(lower_word) != std::string::npos;
    });
}

bool signature_in(std::string_view first, const auto& signatures) {
    return std::any_of(std::begin(signatures), std::end(signatures),
                       [&](std::string_view s) { return starts_with(first, s); });
}

bool bzip2_signature(std::string_view first) {
    return first.size() >= 10 && starts_with(first, "BZh") && first[3] >= '1' && first[3] <= '9' &&
           first.substr(4, 6) == "1AY&SY";
}

// "RIFF", four bytes of size (some of them NUL, and dropped), "WEBP".
bool webp_signature(std::string_view first) {
    return starts_with(first, "RIFF") && first.substr(4, 12).find("WEBP") != std::string::npos;
}

bool xray_flux_list(const std::vector<std::string>& lines) {
    const std::string& first = lines[0];
    if (starts_with(first, ":Data_list:")) return any_line_holds(lines, "x-ray");
    bool json = starts_with(first, "[") || starts_with(first, "{");
    return json && any_line_holds(lines, "\"flux\"") && any_line_holds(lines, "time_tag");
}

// "31777141026  0108 0127 0113 ...": data code, station, YYMMDD, three HHMM.
bool xray_report_line(std::string_view line) {
    if (line.size() < 27 || !starts_with(line, "31777")) return false;
    for (std::size_t i : {5u, 6u, 7u, 8u, 9u, 10u, 13u, 14u, 15u, 16u})
        if (!is_digit(line[i])) return false;
    return line[11] == ' ' && line[12] == ' ';
}

bool flare_list(const std::vector<std::string>& lines) {
    const std::string& first = lines[0];
    if (starts_with(first, ":Product:") && lowered(first).find("events") != std::string::npos)
        return true;
    if (xray_report_line(first)) return true;
    if (read_flare_list_heading(first)) return true;  // as the flare lists' reader reads one
    std::string heading = lowered(first);
    bool cells = heading.find(',') != std::string::npos;
    return cells && heading.find("class") != std::string::npos &&
           (heading.find("max") != std::string::npos || heading.find("peak") != std::string::npos);
}

std::vector<std::string_view> cells_of(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',' && line[i] != ';' && line[i] != '\t') continue;
        std::string_view cell = line.substr(from, i - from);
        while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
        cells.push_back(cell);
        from = i + 1;
    }
    return cells;
}

// What the older formats could read as a time: a plain decimal number of
// any size (the number-pair format's hours) or a clock time HH:MM. A name,
// a date such as 2014-10-22 or anything else with letters is none.
bool could_be_time(std::string_view cell) {
    if (cell.size() >= 4 && cell.find(':') != std::string_view::npos) return is_digit(cell[0]);
    if (!cell.empty() && (cell[0] == '-' || cell[0] == '+')) cell.remove_prefix(1);
    std::size_t digits = 0, points = 0;
    for (char c : cell) {
        if (is_digit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// A heading row of two or more names, then rows none of which begins with
// something the older formats could read as a time.
bool table_without_times(const std::vector<std::string>& lines) {
    std::vector<std::string_view> heading = cells_of(lines[0]);
    if (heading.size() < 2) return false;
    for (std::string_view name : heading)
        if (name.empty() || !ascii_letter(name[0])) return false;
    std::size_t rows = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> cells = cells_of(lines[i]);
        if (cells.size() < 2) continue;
        if (could_be_time(cells[0])) return false;
        ++rows;
    }
    return rows > 0;
}

}  // namespace

NotRecording not_recording_kind(const std::vector<std::string>& opening_lines) {
    if (opening_lines.empty()) return NotRecording::none;
    std::string_view first = opening_lines[0];
    if (signature_in(first, kPictureSignatures) || webp_signature(first))
        return NotRecording::picture;
    if (signature_in(first, kCompressedSignatures) || bzip2_signature(first))
        return NotRecording::compressed;
    if (xray_flux_list(opening_lines)) return NotRecording::xray_flux_list;
    if (flare_list(opening_lines)) return NotRecording::flare_list;
    if (table_without_times(opening_lines)) return NotRecording::table_without_times;
    return NotRecording::none;
}
