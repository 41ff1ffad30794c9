#include "common/text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

std::string trim_spaces(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string trim_trailing_spaces(const std::string& text) {
    std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return {};
    return text.substr(0, last + 1);
}

std::string upper_case(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

namespace {

char lower_case_char(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string lower_case(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = lower_case_char(c);
    return result;
}

bool same_but_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_case_char(a[i]) != lower_case_char(b[i])) return false;
    return true;
}

std::string first_chars(const std::string& text, std::size_t count) {
    return text.substr(0, count);
}

std::string last_chars(const std::string& text, std::size_t count) {
    if (text.size() <= count) return text;
    return text.substr(text.size() - count);
}

std::string middle_chars(const std::string& text, std::size_t first, std::size_t count) {
    if (first < 1 || first > text.size()) return {};
    return text.substr(first - 1, count);
}

std::string whole_number_text(double whole) {
    if (std::isnan(whole)) return "0";
    if (std::isinf(whole)) whole = whole > 0 ? DBL_MAX : -DBL_MAX;
    if (whole == 0.0) return "0";  // also for minus zero
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}
