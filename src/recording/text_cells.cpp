#include "recording/text_cells.h"

#include <charconv>
#include <cstdint>

#include "common/digits.h"
#include "recording/field_value.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The length of the run of digits at `i`.
std::size_t digit_run(std::string_view text, std::size_t i) {
    std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i - start;
}

// True when the text, from `i`, is digits[.digits][(E|e)[sign]digits] to its end.
bool plain_number_from(std::string_view text, std::size_t i) {
    std::size_t whole = digit_run(text, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        fraction = digit_run(text, i + 1);
        i += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = digit_run(text, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == text.size();
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    std::size_t first = 0, end = text.size();
    while (first < end && is_blank(text[first])) ++first;
    while (end > first && is_blank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

bool CellSplitter::next(std::string_view& cell) {
    if (done) return false;
    std::size_t at = rest.find(separator);
    cell = rest.substr(0, at);
    if (at == std::string_view::npos) {
        rest = {};
        done = true;
    } else {
        rest.remove_prefix(at + 1);
    }
    return true;
}

bool read_decimal(std::string_view text, double& value) {
    std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-');
    // A decimal of at most 15 digits without an exponent, the common level of
    // a recording: one correctly rounded division (plain_decimal), the same
    // double from_chars gives.
    const char* end = text.data() + text.size();
    if (first < text.size() && text[first] != '-' &&
        plain_decimal(text.data() + first, end, value) == end) {
        if (text[0] == '-') value = -value;
        return true;
    }
    if (!plain_number_from(text, first)) return false;
    // from_chars takes a leading minus but no plus; the syntax is checked above,
    // so it reads the whole rest and cannot meet "inf" or "nan". A number
    // beyond the range of a double is no more a usable level than a word.
    std::size_t start = text[0] == '+' ? 1 : 0;
    double read = 0.0;
    std::from_chars_result got =
        std::from_chars(text.data() + start, text.data() + text.size(), read);
    if (got.ec != std::errc() || got.ptr != text.data() + text.size()) return false;
    value = read;
    return true;
}

std::string_view next_blank_word(std::string_view& rest) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t start = 0;
    while (start < rest.size() && blank(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !blank(rest[end])) ++end;
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}
