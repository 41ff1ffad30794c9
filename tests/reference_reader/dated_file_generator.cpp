#include "reference_reader/dated_file_generator.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>
#include <vector>

namespace {

using Random = std::mt19937_64;

// The choices are made from the generator's raw output, so that a seed gives
// the same file with any standard library.
int below(Random& random, int count) {
    return static_cast<int>(random() % static_cast<uint64_t>(count));
}

bool chance(Random& random, int percent) {
    return below(random, 1000) < percent * 10;
}

bool rare(Random& random, int per_thousand) {
    return below(random, 1000) < per_thousand;
}

template <typename T>
const T& pick(Random& random, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(random, static_cast<int>(items.size())))];
}

std::string format(const char* pattern, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The shape of one file's lines, drawn once per file.
struct Style {
    int line_end = 0;  // 0 LF, 1 CR LF, 2 CR, 3 any of them line by line
    double step_s = 5.0;
    int fraction_digits = 0;
    int odd_per_thousand = 40;     // lines that are not plain samples
    int jumps_per_million = 7000;  // times far from the one before
    bool many_levels_digits = false;
    bool exponent_levels = false;  // levels written as 1.234e+02
};

std::string line_end(Random& random, const Style& style) {
    int kind = style.line_end == 3 ? below(random, 3) : style.line_end;
    return kind == 0 ? "\n" : kind == 1 ? "\r\n" : "\r";
}

Style drawn_style(Random& random, bool quiet) {
    Style style;
    style.line_end = pick(random, std::vector<int>{0, 0, 1, 1, 2, 3});
    style.step_s = pick(random, std::vector<double>{5.0, 1.0, 0.5, 0.1, 10.0, 0.0, 0.25, 60.0});
    style.fraction_digits = pick(random, std::vector<int>{0, 0, 3, 4, 6, 1, 12, 18});
    style.odd_per_thousand = quiet ? pick(random, std::vector<int>{0, 0, 1, 3})
                                   : pick(random, std::vector<int>{0, 10, 40, 150, 500});
    style.many_levels_digits = chance(random, 30);
    style.exponent_levels = chance(random, 15);
    if (quiet) {
        // A long day: the lines fill most of 24 hours, with a jump or two.
        style.step_s = pick(random, std::vector<double>{0.25, 0.5, 0.1});
        style.fraction_digits = std::max(style.fraction_digits, 2);
        style.jumps_per_million = pick(random, std::vector<int>{0, 2, 10});
    }
    return style;
}

// The time moves on by the step, now and then by much more, or back.
double next_time(Random& random, const Style& style, double time_s) {
    if (static_cast<int>(random() % 1000000) < style.jumps_per_million) {
        if (chance(random, 40))
            return time_s - pick(random, std::vector<double>{5.0, 7200.0, 86400.0});
        return time_s + pick(random, std::vector<double>{86400.0, 90000.0, 3600.0});
    }
    return time_s + style.step_s;
}

std::string clock_text(double time_s, int fraction_digits) {
    double whole = std::floor(time_s);
    auto seconds = static_cast<std::time_t>(whole);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::string text = format("%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
    if (fraction_digits > 0) {
        auto fraction = static_cast<long long>(
            std::llround((time_s - whole) * std::pow(10.0, std::min(fraction_digits, 9))));
        text += format(".%0*lld", std::min(fraction_digits, 9), fraction);
        text.append(static_cast<std::size_t>(std::max(0, fraction_digits - 9)), '0');
    }
    return text;
}

std::string date_text(double time_s) {
    auto seconds = static_cast<std::time_t>(std::floor(time_s));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return format("%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string date_time_text(double time_s, char between, int fraction_digits) {
    return date_text(time_s) + between + clock_text(time_s, fraction_digits);
}

// A level as loggers write it, or now and then one of the texts that are
// numbers only in part, or not at all.
std::string level_text(Random& random, const Style& style, bool db) {
    if (rare(random, style.odd_per_thousand)) {
        static const std::vector<std::string> kOdd = {"",
                                                      " ",
                                                      "1.2.3",
                                                      "abc",
                                                      "inf",
                                                      "nan",
                                                      "-",
                                                      ".5",
                                                      "5.",
                                                      "1e999",
                                                      "+5",
                                                      "1.5e3",
                                                      "-0",
                                                      "12345678901234567",
                                                      "0x10",
                                                      "1,5",
                                                      "1 5",
                                                      "\t7\t",
                                                      "-.25",
                                                      "1e-3",
                                                      "123456789012345.6",
                                                      "0",
                                                      "000012",
                                                      "1E+02",
                                                      "e5",
                                                      "--1",
                                                      "123456789012345",
                                                      "1234567890123456",
                                                      "0.000000000000001",
                                                      "-99999999.9999999"};
        return pick(random, kOdd);
    }
    double value = (db ? -90.0 : 0.0) + static_cast<double>(below(random, 1000000)) / 1000.0;
    int decimals = style.many_levels_digits ? 4 + below(random, 9) : below(random, 4);
    if (style.exponent_levels)
        return format(chance(random, 20) ? "%.*E" : "%.*e", decimals, db ? value : value / 1e6);
    return format("%.*f", decimals, value);
}

// One of the lines that are no sample of any format, or are broken.
std::string odd_line(Random& random, double time_s) {
    static const std::vector<std::string> kLines = {
        "",
        "   ",
        "# a comment",
        "#",
        "# StationID = NLK",
        "# UTC_StartTime = 2014-10-28 00:00:00",
        "Time Level",
        "2014-02-30 00:00:00, 1",
        "2014-10-27 24:00:00, 1",
        "2014-10-27 23:60:00, 1",
        "2014-10-27 12:00:00 1",
        "2014-10-27 12:00:00,, 1",
        "2014-10-27T12:00:00, 1",
        "2014-10-27_12:00:00.0000 1",
        "12:00:00, 5",
        "1414368000.0000 0.5",
        "x",
        ",,,",
        "2014-10-27",
        "2014-10-27 12:00:00.",
        "0.5",
        "2024-05-10T12:00:00.000Z,-62.5,",
    };
    if (rare(random, 30)) return std::string(4096 + below(random, 9000), '7');  // overlong
    if (rare(random, 50)) return date_time_text(time_s, ' ', 0) + ", " + std::string(5000, '1');
    return pick(random, kLines);
}

std::string key_value_header(Random& random, const std::vector<std::string>& stations,
                             double start_s, bool give_start) {
    std::vector<std::string> lines = {"# Site = Generated", "# Longitude = 10.14", "#"};
    if (give_start) lines.push_back("# UTC_StartTime = " + date_time_text(start_s, ' ', 0));
    if (chance(random, 80))
        lines.push_back(pick(random, std::vector<std::string>{"# LogInterval = 5", "#LogInterval=1",
                                                              "# LogInterval = 0.5"}));
    if (stations.empty()) {
        lines.push_back("# StationID = " +
                        pick(random, std::vector<std::string>{"NAA", "NLK", "GQD"}));
        lines.push_back("# Frequency = 24000");
    } else {
        std::string names, frequencies;
        for (const std::string& name : stations) {
            names += (names.empty() ? "" : ",") + name;
            frequencies += (frequencies.empty() ? "" : ",") + std::string("24000");
        }
        lines.push_back("# Stations = " + names);
        lines.push_back("# Frequencies = " + frequencies);
    }
    if (chance(random, 30)) lines.push_back("#UTC_EndTime=2014-10-27 23:59:55");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The time part of a key-value line, in the file's mode: 0 date and time,
// 1 with a T, 2 a clock time only, 3 none.
std::string key_value_time(int mode, double time_s, const Style& style) {
    switch (mode) {
        case 0: return date_time_text(time_s, ' ', style.fraction_digits);
        case 1: return date_time_text(time_s, 'T', style.fraction_digits);
        case 2: return clock_text(time_s, style.fraction_digits);
        default: return {};
    }
}

std::string key_value_file(Random& random, int lines, bool quiet) {
    Style style = drawn_style(random, quiet);
    std::vector<std::string> stations;
    if (chance(random, 30)) {
        stations = {"NAA", "NLK"};
        if (chance(random, 50)) stations.push_back("GQD");
    }
    double time_s = 1414368000.0 + below(random, 86400);
    int mode = pick(random, std::vector<int>{0, 0, 0, 0, 1, 2, 3});
    std::string text = chance(random, 5) ? "\xEF\xBB\xBF" : "";
    text += key_value_header(random, stations, time_s,
                             mode == 3 ? !rare(random, 100) : chance(random, 60));
    std::string separator = pick(random, std::vector<std::string>{", ", ",", " ", "\t", " , "});
    if (mode == 3) separator.clear();
    for (int i = 0; i < lines; ++i, time_s = next_time(random, style, time_s)) {
        if (rare(random, style.odd_per_thousand)) {
            text += odd_line(random, time_s) + line_end(random, style);
            continue;
        }
        std::string line = key_value_time(mode, time_s, style) + separator;
        std::size_t columns = std::max<std::size_t>(1, stations.size());
        if (rare(random, style.odd_per_thousand / 4 + 1)) columns += 1;  // one too many
        for (std::size_t c = 0; c < columns; ++c) {
            line += level_text(random, style, false);
            if (c + 1 < columns) line += pick(random, std::vector<std::string>{", ", ","});
        }
        if (rare(random, 20)) line += ",";
        if (rare(random, 20)) line += "  ";
        text += line + line_end(random, style);
    }
    return text;
}

std::string stamped_file(Random& random, int lines, bool quiet) {
    Style style = drawn_style(random, quiet);
    style.fraction_digits = pick(random, std::vector<int>{4, 4, 0, 2, 6});
    bool epoch = chance(random, 30);
    double time_s = 1414368000.0 + below(random, 86400);
    std::string text;
    if (chance(random, 30)) text += "timestamp amplitude phase" + line_end(random, style);
    std::string blank = pick(random, std::vector<std::string>{" ", " ", "\t", "  "});
    for (int i = 0; i < lines; ++i, time_s = next_time(random, style, time_s)) {
        if (rare(random, style.odd_per_thousand)) {
            text += odd_line(random, time_s) + line_end(random, style);
            continue;
        }
        std::string line = epoch ? format("%.*f", style.fraction_digits, time_s)
                                 : date_time_text(time_s, '_', style.fraction_digits);
        line += blank + level_text(random, style, false);
        if (chance(random, 60)) line += blank + format("%.1f", below(random, 3600) / 10.0);
        if (rare(random, 20)) line += " ";
        text += line + line_end(random, style);
    }
    return text;
}

std::string iso_time(Random& random, double time_s, const Style& style) {
    std::string zone = pick(random, std::vector<std::string>{"Z", "Z", "Z", "+02:00", "-0130",
                                                             "+01", "", "+00:00", "-00"});
    double local_s = time_s;
    if (zone == "+02:00") local_s += 7200;
    if (zone == "-0130") local_s -= 5400;
    if (zone == "+01") local_s += 3600;
    return date_time_text(local_s, 'T', style.fraction_digits == 0 ? 3 : style.fraction_digits) +
           zone;
}

std::string spreadsheet_file(Random& random, int lines, bool quiet) {
    Style style = drawn_style(random, quiet);
    std::vector<std::string> names =
        pick(random, std::vector<std::vector<std::string>>{{"NAA", "GQD"},
                                                           {"NAA"},
                                                           {"NLK", "NAA", "X-ray long"},
                                                           {"Channel 1", "Channel 2"},
                                                           {"GOES proton"},
                                                           {"DHO38", "NAA 24.0 kHz", "ICV"}});
    bool end_comma = chance(random, 80);
    std::string text = "Date and Time";
    for (const std::string& name : names) text += "," + name;
    text += (end_comma ? "," : "") + line_end(random, style);
    double time_s = 1715342400.0 + below(random, 86400);
    for (int i = 0; i < lines; ++i, time_s = next_time(random, style, time_s)) {
        if (rare(random, style.odd_per_thousand)) {
            text += odd_line(random, time_s) + line_end(random, style);
            continue;
        }
        std::string line = iso_time(random, time_s, style);
        for (std::size_t c = 0; c < names.size(); ++c)
            line += "," + (rare(random, 50) ? std::string() : level_text(random, style, true));
        if (rare(random, style.odd_per_thousand / 4 + 1)) line += ",-50";
        line += (end_comma != rare(random, 30)) ? "," : "";
        text += line + line_end(random, style);
    }
    return text;
}

// What no logger writes but the readers must survive: NUL bytes, a Ctrl+Z,
// no line end after the last line.
void spoil(Random& random, std::string& text) {
    if (text.empty()) return;
    if (chance(random, 8)) {
        int count = 1 + below(random, 20);
        for (int i = 0; i < count; ++i)
            text.insert(static_cast<std::size_t>(below(random, static_cast<int>(text.size()))),
                        std::string(1 + below(random, 3) * below(random, 40), '\0'));
    }
    if (chance(random, 3)) {
        std::string wide;
        for (char c : text) wide += {c, '\0'};
        text = wide;
    }
    if (chance(random, 4))
        text.insert(static_cast<std::size_t>(below(random, static_cast<int>(text.size()))), 1,
                    '\x1a');
    if (chance(random, 30))
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
}

GeneratedFile generated_file(uint64_t seed, int lines, bool quiet) {
    Random random(seed);
    GeneratedFile file;
    int format = below(random, 3);
    if (format == 0) file.bytes = key_value_file(random, lines, quiet);
    if (format == 1) file.bytes = stamped_file(random, lines, quiet);
    if (format == 2) file.bytes = spreadsheet_file(random, lines, quiet);
    file.station = pick(random, std::vector<const char*>{"NXX", "NAA", "NLK", "GQD", "ICV"});
    if (!quiet) spoil(random, file.bytes);
    return file;
}

}  // namespace

GeneratedFile generated_dated_file(uint64_t seed, int max_lines) {
    Random random(seed ^ 0x9E3779B97F4A7C15u);
    int lines =
        pick(random, std::vector<int>{1, 2, 3, 10, max_lines / 8, max_lines / 2, max_lines});
    return generated_file(seed, std::max(1, lines - below(random, std::max(1, lines / 3))), false);
}

GeneratedFile generated_long_file(uint64_t seed, int lines) {
    return generated_file(seed, lines, true);
}
