#include "flares/flare.h"

#include <cstdio>

bool operator==(const FlareDate& a, const FlareDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool is_c_class_or_above(const Flare& flare) {
    return flare.class_letter == 'C' || flare.class_letter == 'M' || flare.class_letter == 'X';
}

std::string date_text(const FlareDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}
