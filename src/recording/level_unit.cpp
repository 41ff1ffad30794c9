#include "recording/level_unit.h"

#include <string_view>

#include "common/digits.h"
#include "common/text.h"
#include "recording/key_value_header.h"

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "dB", alone or with the reference loggers write after it: dBm, dBFS,
// dBV, dBu, dBuV, dBW.
bool is_decibel_word(std::string_view word) {
    if (word.size() < 2 || !same_but_case(word.substr(0, 2), "db")) return false;
    std::string_view reference = word.substr(2);
    for (std::string_view known : {"", "m", "fs", "v", "u", "uv", "w"})
        if (same_but_case(reference, known)) return true;
    return false;
}

// The words of letters of the text, anything else between them.
template <typename Test>
bool any_word(std::string_view text, Test test) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !is_letter(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && is_letter(text[end])) ++end;
        if (end > i && test(text.substr(i, end - i))) return true;
        i = end;
    }
    return false;
}

bool header_line_says_decibels(std::string_view line) {
    std::string_view key, value;
    if (!split_header_line(line, key, value)) return false;
    if (lower_case(std::string(key)).find("unit") == std::string::npos) return false;
    std::size_t end = 0;
    while (end < value.size() && is_letter(value[end])) ++end;
    return is_decibel_word(value.substr(0, end));
}

}  // namespace

bool opening_says_decibels(const std::vector<std::string>& opening_lines) {
    for (const std::string& line : opening_lines) {
        std::string_view text = line;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        if (!text.empty() && is_digit(text.front())) return false;  // the data begin
        if (!text.empty() && text.front() == '#') {
            if (header_line_says_decibels(text)) return true;
        } else if (any_word(text, is_decibel_word)) {
            return true;
        }
    }
    return false;
}
