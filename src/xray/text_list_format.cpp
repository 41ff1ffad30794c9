#include "xray/text_list_format.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "xray/xray_time.h"

namespace {

constexpr std::string_view kListMark = ":Data_list:";
// The header is about 20 lines of under 80 characters.
constexpr std::size_t kHeaderLook_bytes = 4096;
constexpr double kDefaultMissing_Wm2 = -1.00e+05;

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A whole word as a number: a decimal integer or a float with an exponent.
bool read_number(std::string_view word, double& value) {
    if (word.empty() || word.size() > 40) return false;
    std::string text(word);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool read_whole(std::string_view word, int& value) {
    double number = 0.0;
    if (!read_number(word, number) || number != std::floor(number) || std::fabs(number) > 1e6)
        return false;
    value = static_cast<int>(number);
    return true;
}

struct Header {
    std::string satellite = "GOES";
    XrayCadence cadence = XrayCadence::irregular;
    double missing_Wm2 = kDefaultMissing_Wm2;
};

std::string_view after_key(std::string_view line, std::string_view key) {
    std::size_t at = line.find(key);
    if (at == std::string_view::npos) return {};
    std::vector<std::string_view> words = words_of(line.substr(at + key.size()));
    return words.empty() ? std::string_view{} : words[0];
}

void read_header_line(std::string_view line, Header& header) {
    if (line.substr(0, kListMark.size()) == kListMark) {
        std::string_view name = after_key(line, kListMark);
        if (name.find("_1m") != std::string_view::npos) header.cadence = XrayCadence::one_minute;
        if (name.find("_5m") != std::string_view::npos) header.cadence = XrayCadence::five_minute;
    }
    std::string_view source = after_key(line, "Source:");
    if (!source.empty()) header.satellite = std::string(source);
    double missing = 0.0;
    if (read_number(after_key(line, "Missing data:"), missing)) header.missing_Wm2 = missing;
}

// One band's value: NaN (and counted) when the list marks it missing or it
// is no flux the Sun can give.
double band_value(double value, const Header& header, XrayReadCounts& counts) {
    if (value == header.missing_Wm2 || !is_possible_flux(value)) {
        ++counts.values_missing;
        return NAN;
    }
    ++counts.values_read;
    return value;
}

void read_sample_line(std::string_view line, std::size_t line_number, const Header& header,
                      XrayRead& read) {
    std::vector<std::string_view> words = words_of(line);
    if (words.empty()) return;
    int year = 0, month = 0, day = 0, hhmm = 0;
    double short_Wm2 = 0.0, long_Wm2 = 0.0;
    if (words.size() < 8 || !read_whole(words[0], year) || !read_whole(words[1], month) ||
        !read_whole(words[2], day) || !read_whole(words[3], hhmm) ||
        !read_number(words[6], short_Wm2) || !read_number(words[7], long_Wm2)) {
        note_broken_entry(read.counts, "line " + std::to_string(line_number) + " is not a sample");
        return;
    }
    const XrayDate sample_date{year, month, day};
    if (!is_valid_date(sample_date) || hhmm < 0 || hhmm / 100 > 23 || hhmm % 100 > 59) {
        note_broken_entry(read.counts,
                          "line " + std::to_string(line_number) + " has no real date and time");
        return;
    }
    XraySample sample;
    sample.time_s = start_of_day_s(sample_date) + (hhmm / 100) * 3600.0 + (hhmm % 100) * 60.0;
    sample.short_Wm2 = band_value(short_Wm2, header, read.counts);
    sample.long_Wm2 = band_value(long_Wm2, header, read.counts);
    if (!std::isnan(sample.short_Wm2) || !std::isnan(sample.long_Wm2))
        read.flux.samples.push_back(sample);
}

}  // namespace

bool sniffs_as_text_list(std::string_view opening) {
    if (opening.substr(0, kListMark.size()) != kListMark) return false;
    return opening.substr(0, kHeaderLook_bytes).find("X-ray") != std::string_view::npos;
}

XrayRead read_text_list(std::string_view bytes) {
    XrayRead read;
    Header header;
    std::size_t line_number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        ++line_number;
        if (!line.empty() && (line[0] == ':' || line[0] == '#'))
            read_header_line(line, header);
        else
            read_sample_line(line, line_number, header, read);
    }
    read.flux.satellite = header.satellite;
    finish_read(read);
    read.flux.cadence = header.cadence != XrayCadence::irregular
                            ? header.cadence
                            : cadence_of_samples(read.flux.samples);
    return read;
}
