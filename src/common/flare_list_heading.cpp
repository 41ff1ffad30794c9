#include "common/flare_list_heading.h"

#include <array>
#include <string>
#include <vector>

#include "common/text.h"

namespace {

constexpr std::size_t kMostHeadingCells = 64;

bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name's words, lower-cased.
std::vector<std::string> words_of(std::string_view name) {
    std::string lower = lower_case(std::string(name));
    std::vector<std::string> words;
    std::string word;
    for (char c : lower) {
        if (is_word_char(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// How well a name's words fit a field: 0 not at all; more is better.
int fit(const std::vector<std::string>& words, std::initializer_list<const char*> field_words) {
    int best = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (const char* field_word : field_words) {
            if (words[i] != field_word) continue;
            bool alone = words.size() == 1;
            bool with_time = words.size() == 2 && (words[i ^ 1] == "time" || words[i ^ 1] == "t");
            bool last = i + 1 == words.size();
            int score = alone ? 4 : with_time ? 3 : last ? 2 : 1;
            if (score > best) best = score;
        }
    }
    return best;
}

struct Field {
    std::size_t FlareListHeading::*cell;
    std::initializer_list<const char*> words;
};

}  // namespace

std::optional<FlareListHeading> read_flare_list_heading(std::string_view line) {
    static const std::array<Field, 5> kFields = {{
        {&FlareListHeading::date, {"date", "day"}},
        {&FlareListHeading::start, {"start", "begin", "tstart"}},
        {&FlareListHeading::max, {"max", "peak", "tmax"}},
        {&FlareListHeading::end, {"end", "stop", "tend"}},
        {&FlareListHeading::flare_class, {"class"}},
    }};
    std::vector<std::vector<std::string>> names;
    std::size_t from = 0;
    while (names.size() <= kMostHeadingCells) {
        std::size_t comma = line.find(',', from);
        names.push_back(words_of(line.substr(from, comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (names.size() > kMostHeadingCells) return std::nullopt;
    FlareListHeading heading;
    heading.cells = names.size();
    std::array<bool, kMostHeadingCells + 1> taken{};
    for (const Field& field : kFields) {
        int best = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            int score = taken[i] ? 0 : fit(names[i], field.words);
            if (score > best) best = score, heading.*field.cell = i;
        }
        if (best == 0) return std::nullopt;
        taken[heading.*field.cell] = true;
    }
    return heading;
}
