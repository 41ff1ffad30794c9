// What reading one flare list gives: the flares of the day asked for, and
// what was wrong with the rest, as data; flares/flare_day.h makes the words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flares/flare.h"
#include "flares/list_lines.h"

// Why a flare line was left out.
struct LineProblem {
    enum class Kind {
        cut_short,      // the line ends before the columns the flare needs
        class_unread,   // the class cannot be read
        time_not_hhmm,  // a time is neither HHMM nor ////
        date_unread,    // a CSV list's row whose date cannot be read
        no_heading,     // a CSV list whose first line names no flare's columns
    };
    Kind kind = Kind::cut_short;
    std::size_t line_number = 0;
    const char* time_name = "";  // time_not_hhmm: "begin", "max" or "end"
    std::string text;  // class_unread, time_not_hhmm, date_unread: the columns as they stand
};

// The most flares one day's list gives: the busiest days have had a few
// dozen X-ray flares, so a list with more is not one list of one day (a list
// copied into itself many times, say). Only so many are kept, which bounds
// the memory a list takes however large it is.
constexpr std::size_t kMostFlaresOfADay = 2000;

struct FlareListRead {
    std::vector<Flare> flares;                 // every class, in the list's order
    int beyond_most = 0;                       // flares of the day left out past kMostFlaresOfADay
    int skipped_lines = 0;                     // flare lines left out because they are broken
    std::optional<LineProblem> first_problem;  // what was wrong with the first of them
    std::optional<std::string> other_day;      // the whole list is of another day: its date line
};

// Counts a broken line; the first one's problem is kept.
void note_skipped_line(FlareListRead& read, LineProblem problem);

// Keeps the flare, or counts it when the day has kMostFlaresOfADay already.
void keep_flare(FlareListRead& read, const Flare& flare);

// What a list's reader makes of one of its lines.
enum class ListLine {
    passed_over,  // no flare line of the day (a header, a comment, another day's or kind's row)
    cut_short,    // a flare line of the day that ends before the columns its flare needs
    flare,        // a flare line of the day, long enough to be read
    ends_list,    // the reading ends here (the list is of another day)
};

// Reads a list line by line, the one loop of every list's reader: `sort`
// (line, read) says what each line is, and may say in `read` why the list
// ends; `flare_of` (line, problem) reads a flare line's flare, or says in
// `problem` why it cannot. Flares are kept, broken lines counted, each with
// its line's number.
template <typename Sort, typename FlareOf>
FlareListRead read_flare_lines(ListLines& lines, Sort sort, FlareOf flare_of) {
    FlareListRead read;
    while (std::optional<std::string_view> next = lines.next()) {
        const std::string_view line = *next;
        const std::size_t number = lines.line_number();
        switch (sort(line, read)) {
            case ListLine::passed_over: continue;
            case ListLine::cut_short:
                note_skipped_line(read, {LineProblem::Kind::cut_short, number, "", {}});
                continue;
            case ListLine::ends_list: return read;
            case ListLine::flare: break;
        }
        LineProblem problem;
        problem.line_number = number;
        if (std::optional<Flare> flare = flare_of(line, problem))
            keep_flare(read, *flare);
        else
            note_skipped_line(read, std::move(problem));
    }
    return read;
}
