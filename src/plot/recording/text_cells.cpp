#include "plot/recording/text_cells.h"

#include <charconv>
#include <cstdint>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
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

// A decimal of at most 15 digits without an exponent, the common level of a
// recording, is its digits as a whole number (exact in a double) divided by
// a power of ten up to 10^15 (exact too): one correctly rounded division,
// the same double from_chars gives. Nothing for any other text.
std::optional<double> short_decimal(std::string_view text, std::size_t first) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* next = text.data() + first;
    const char* end = text.data() + text.size();
    // Unsigned arithmetic: a run of more digits wraps, harmlessly, and is refused below.
    uint64_t digits = 0;
    const char* whole_start = next;
    for (; next < end && is_digit(*next); ++next) digits = digits * 10 + (*next - '0');
    std::ptrdiff_t whole = next - whole_start, fraction = 0;
    if (next < end && *next == '.') {
        const char* fraction_start = ++next;
        for (; next < end && is_digit(*next); ++next) digits = digits * 10 + (*next - '0');
        fraction = next - fraction_start;
    }
    if (next != end || whole + fraction == 0 || whole + fraction > 15) return std::nullopt;
    double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    return text[0] == '-' ? -magnitude : magnitude;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool CellSplitter::next(std::string_view& cell) {
    if (done) return false;
    std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) {
        cell = rest;
        rest = {};
        done = true;
    } else {
        cell = rest.substr(0, at);
        rest.remove_prefix(at + 1);
    }
    return true;
}

std::optional<double> parse_decimal(std::string_view text) {
    std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-');
    if (std::optional<double> quick = short_decimal(text, first)) return quick;
    if (!plain_number_from(text, first)) return std::nullopt;
    // from_chars takes a leading minus but no plus; the syntax is checked above,
    // so it reads the whole rest and cannot meet "inf" or "nan". A number
    // beyond the range of a double is no more a usable level than a word.
    std::size_t start = text[0] == '+' ? 1 : 0;
    double value = 0.0;
    std::from_chars_result got =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (got.ec != std::errc() || got.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
