// The pieces of a line of the text-table recording formats: cells between
// separators, blanks around them, and numbers read strictly.
#pragma once

#include <optional>
#include <string_view>

// The text without the spaces, tabs and carriage returns at its ends.
std::string_view trim_blanks(std::string_view text);

// The next word of `rest` between blanks (spaces and tabs), which is left
// after it; empty when only blanks are left.
std::string_view next_blank_word(std::string_view& rest);

// The cells of a line between separators, in order: "a,b," gives "a", "b"
// and "" (untrimmed), an empty line one empty cell.
struct CellSplitter {
    std::string_view rest;
    char separator = ',';
    bool done = false;

    // The next cell; false once the line is used up.
    bool next(std::string_view& cell);
};

// The value of a decimal number that is the whole text: an optional sign,
// digits with at most one decimal point (at least one digit) and an optional
// exponent (E or e, an optional sign, digits). Nothing for any other text, so
// that "1.2.3", "x1900", "12abc", "inf" or an empty text are never taken for
// a level. The value is given through `value` (a returned optional would be
// stored and read back piecewise, which stalls the hot loop of a reader).
bool read_decimal(std::string_view text, double& value);

inline std::optional<double> parse_decimal(std::string_view text) {
    double value = 0.0;
    if (!read_decimal(text, value)) return std::nullopt;
    return value;
}
