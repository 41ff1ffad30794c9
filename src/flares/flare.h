// The solar flares of one day, as the day's flare list gives them.
#pragma once

#include <optional>
#include <string>

// A UT day. Flare lists are looked up and filtered by it.
struct FlareDate {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
};

bool operator==(const FlareDate& a, const FlareDate& b);

// One time of a flare: hours after the list's midnight (24 or more when the
// flare ends or peaks on the next day), and the time as the list writes it,
// with its qualifier letter when it has one ("1447", "U0230").
struct FlareTime {
    double hours = 0.0;
    std::string text;
};

struct Flare {
    std::optional<FlareTime> begin;  // nothing where the list writes ////
    std::optional<FlareTime> max;
    std::optional<FlareTime> end;
    char class_letter = 'C';  // A, B, C, M or X
    std::string class_text;   // "M7.1"
};

// True for classes C, M and X: the flares shown unless every class is asked for.
bool is_c_class_or_above(const Flare& flare);

// The date as YYYY-MM-DD.
std::string date_text(const FlareDate& date);
