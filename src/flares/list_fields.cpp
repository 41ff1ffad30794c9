#include "flares/list_fields.h"

#include <cctype>

#include "common/digits.h"

std::string_view line_columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1 || first > line.size() || last < first) return {};
    return line.substr(first - 1, last - first + 1);
}

TimeField read_time_field(std::string_view hhmm, char qualifier) {
    bool letter = qualifier >= 'A' && qualifier <= 'Z';
    if (hhmm.size() != 4 || (qualifier != ' ' && !letter)) return {};
    if (hhmm == "////") return {true, std::nullopt};
    for (char c : hhmm)
        if (!is_digit(c)) return {};
    int hours = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
    int minutes = (hhmm[2] - '0') * 10 + (hhmm[3] - '0');
    if (hours > 23 || minutes > 59) return {};
    std::string text = letter ? std::string(1, qualifier) : std::string();
    text += hhmm;
    return {true, FlareTime{hours + minutes / 60.0, text}};
}

std::optional<Flare> read_flare_class(char letter, std::string_view intensity) {
    if (letter != 'A' && letter != 'B' && letter != 'C' && letter != 'M' && letter != 'X')
        return std::nullopt;
    while (!intensity.empty() && intensity.front() == ' ') intensity.remove_prefix(1);
    while (!intensity.empty() && intensity.back() == ' ') intensity.remove_suffix(1);
    if (intensity.empty() || intensity.size() > 5) return std::nullopt;
    int points = 0, digits = 0;
    for (char c : intensity) {
        if (c == '.')
            ++points;
        else if (is_digit(c))
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    Flare flare;
    flare.class_letter = letter;
    flare.class_text = std::string(1, letter) + std::string(intensity);
    return flare;
}

bool read_flare_times(std::string_view line, std::span<const TimeColumns> times, Flare& flare,
                      LineProblem& problem) {
    for (const TimeColumns& columns : times) {
        std::string_view hhmm = line_columns(line, columns.first, columns.last);
        TimeField field =
            read_time_field(hhmm, columns.qualifier == 0 ? ' ' : line[columns.qualifier - 1]);
        if (!field.valid) {
            problem.kind = LineProblem::Kind::time_not_hhmm;
            problem.time_name = columns.name;
            problem.text = std::string(hhmm);
            return false;
        }
        flare.*columns.time = field.time;
    }
    const std::optional<FlareTime>& first = flare.begin ? flare.begin : flare.max;
    if (!first) return true;
    double start_h = first->hours;
    for (std::optional<FlareTime>* later : {&flare.max, &flare.end})
        if (*later && (*later)->hours < start_h) (*later)->hours += 24.0;
    return true;
}

std::optional<Flare> read_flare_line(std::string_view line, char letter, std::string_view intensity,
                                     std::size_t class_first, std::size_t class_last,
                                     std::span<const TimeColumns> times, LineProblem& problem) {
    std::optional<Flare> flare = read_flare_class(letter, intensity);
    if (!flare) {
        problem.kind = LineProblem::Kind::class_unread;
        problem.text = std::string(line_columns(line, class_first, class_last));
        return std::nullopt;
    }
    if (!read_flare_times(line, times, *flare, problem)) return std::nullopt;
    return flare;
}
