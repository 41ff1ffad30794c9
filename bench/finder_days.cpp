// Runs the disturbance finder over recordings and prints its proposals as
// CSV lines, the columns the batch listing of events prints, so that the
// scoring script reads either. Also prints, on request, the proposals of a
// plain reference rule, to compare the finder with.
//
//   sid-finder-days [--flares LIST.csv] [--flux-dir DIR] [--offset-min M]
//                   [--sunlit FILE] [--clock-check] [--reference] [--hours]
//                   RECORDING...
//
// --flares: the flare list (the rows' leading number unnamed by its header);
// --flux-dir: the folder of the days' 5-minute flux files YYYYMMDD_Gp_xr_5m.txt;
// --offset-min: the recording's clock ahead of the flux, minutes;
// --sunlit: lines file,begin_h,end_h of the paths' sunlit hours;
// --clock-check: with the flux and no --offset-min, the clock offset the
//   clock check estimates from each recording's own trace;
// --hours: the hours searched and why (and the offset used), on standard error.
// Gzip-compressed recordings are unpacked to a temporary file first. A file
// that cannot be read is named on standard error and the status is 1.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/clock_check.h"
#include "analysis/finder.h"
#include "analysis/receiver_day.h"
#include "gzip_file.h"
#include "recording/recording_file.h"
#include "report/importance.h"

namespace {

struct Options {
    std::string flare_list;
    std::string flux_dir;
    std::string sunlit;
    std::string part_sunlit;
    bool single = false;  // each path alone, without the receiver's day
    std::optional<float> offset_min;
    bool reference = false;
    bool show_hours = false;
    bool clock_check = false;
    FinderTuning tuning;
    std::vector<std::string> files;
};

// --tune NAME=VALUE: one of the constants chosen on the shared days.
bool set_tuning(FinderTuning& tuning, const std::string& text) {
    std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    std::string name = text.substr(0, equals);
    double value = std::stod(text.substr(equals + 1));
    if (name == "blind")
        tuning.blind_sigma = value;
    else if (name == "guided")
        tuning.guided_sigma = value;
    else if (name == "known")
        tuning.known_sigma = value;
    else if (name == "witness")
        tuning.witness_sigma = value;
    else if (name == "lone")
        tuning.lone_sigma = value;
    else
        return false;
    return true;
}

struct Day {
    std::string file;
    std::string station;
    std::string date;      // YYYY-MM-DD
    std::string receiver;  // the header's Site and MonitorID: one logger
    std::vector<SeriesPoint> series;
};

// The header's value of a key ("# Site = LSAMA-Tunisia"), or empty.
std::string header_value(const std::string& bytes, const std::string& key) {
    std::size_t at = bytes.find("# " + key + " = ");
    if (at == std::string::npos || at > 8192) return {};
    std::size_t from = at + key.size() + 5;
    std::size_t to = bytes.find_first_of("\r\n", from);
    return bytes.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string hhmm_of(float hours) {
    long minutes = std::lround(static_cast<double>(hours) * 60.0);
    minutes = std::clamp(minutes, 0L, 24L * 60 - 1);
    char text[8];
    std::snprintf(text, sizeof text, "%02ld%02ld", minutes / 60, minutes % 60);
    return text;
}

bool read_day(const std::string& file, Day& day) {
    std::string path = file;
    std::filesystem::path unpacked;
    day.file = file;
    if (file.size() > 3 && file.ends_with(".gz")) {
        std::string bytes = read_gzip_bytes(file);
        day.receiver = header_value(bytes, "Site") + "|" + header_value(bytes, "MonitorID");
        if (bytes.empty()) return false;
        unpacked = std::filesystem::temp_directory_path() /
                   ("sid-finder-days-" + std::filesystem::path(file).stem().string());
        std::ofstream(unpacked, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
        path = unpacked.string();
    }
    auto table = std::make_unique<SampleTable>();
    RecordingLoad load = load_recording_file(path, *table);
    if (!unpacked.empty()) std::filesystem::remove(unpacked);
    if (load.outcome != RecordingOutcome::loaded) return false;
    day.station = load.header.station_id;
    day.date = load.header.year + "-" + load.header.month + "-" + load.header.day;
    for (int i = 0; i <= table->last_index; ++i)
        day.series.push_back({table->samples[i].time, table->samples[i].level});
    return true;
}

// The flare list's rows: a row number the header does not name, the date
// YYYYMMDD, the event number, begin, max and end HHMM, ..., the class.
std::vector<FinderFlare> flares_of_day(const std::string& list, const std::string& date) {
    std::vector<FinderFlare> flares;
    std::ifstream in(list);
    std::string line;
    std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() < 10 || cells[1] != compact) continue;
        auto hours = [](const std::string& t) {
            return static_cast<float>(std::stoi(t.substr(0, 2)) + std::stoi(t.substr(2, 2)) / 60.0);
        };
        FinderFlare flare{hours(cells[3]), hours(cells[4]), hours(cells[5]), cells[9]};
        if (flare.max_h < flare.begin_h) flare.max_h += 24.0f;
        if (flare.end_h < flare.max_h) flare.end_h += 24.0f;
        flares.push_back(flare);
    }
    return flares;
}

// The sunlit spans of a recording's path, from lines file,begin_h,end_h.
std::vector<HoursSpan> sunlit_of(const std::string& list, const std::string& file) {
    std::vector<HoursSpan> spans;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t second = line.rfind(',');
        std::size_t first = second == std::string::npos ? second : line.rfind(',', second - 1);
        if (first == std::string::npos || line.substr(0, first) != file) continue;
        spans.push_back({std::stof(line.substr(first + 1)), std::stof(line.substr(second + 1))});
    }
    return spans;
}

// The 5-minute flux file of the day: YR MO DA HHMM JulianDay Seconds Short Long Ratio.
std::vector<FluxPoint> flux_of_day(const std::string& dir, const std::string& date) {
    std::vector<FluxPoint> flux;
    std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    std::ifstream in(std::filesystem::path(dir) / (compact + "_Gp_xr_5m.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == ':') continue;
        std::stringstream row(line);
        int year, month, day, hhmm;
        long julian, seconds;
        double short_band, long_band;
        if (!(row >> year >> month >> day >> hhmm >> julian >> seconds >> short_band >> long_band))
            continue;
        if (long_band > 0.0) flux.push_back({float(double(seconds) / 3600.0), float(long_band)});
    }
    return flux;
}

// The level of each minute of the day in dB; NaN for an empty minute.
std::vector<double> minute_levels_db(const std::vector<SeriesPoint>& series) {
    std::vector<double> db(1440, std::nan(""));
    std::vector<int> count(1440, 0);
    std::vector<double> sum(1440, 0.0);
    for (const SeriesPoint& p : series) {
        int m = std::clamp(int(p.time_h * 60.0f), 0, 1439);
        if (p.level > 0.0f) {
            sum[m] += p.level;
            ++count[m];
        }
    }
    for (int m = 0; m < 1440; ++m)
        if (count[m]) db[m] = 10.0 * std::log10(sum[m] / count[m]);
    return db;
}

// The plain rule the finder is measured against: a 4-minute change of the
// log level above six times its daytime spread begins an event; the event
// lasts while the change stays above it. Daytime is the path's sunlit hours
// when given, else 08-16 UT.
std::vector<Proposal> reference_proposals(const std::vector<SeriesPoint>& series,
                                          const std::vector<HoursSpan>& sunlit) {
    std::vector<bool> day(1440, false);
    for (int m = 0; m < 1440; ++m) day[m] = sunlit.empty() && m >= 8 * 60 && m < 16 * 60;
    for (const HoursSpan& span : sunlit)
        for (int m = std::max(0, int(span.begin_h * 60.0f));
             m < std::min(1440, int(span.end_h * 60.0f)); ++m)
            day[m] = true;
    std::vector<Proposal> proposals;
    std::vector<double> db = minute_levels_db(series), steps;
    for (int m = 4; m < 1440; ++m)
        if (day[m] && day[m - 4] && !std::isnan(db[m] - db[m - 4]))
            steps.push_back(std::fabs(db[m] - db[m - 4]));
    if (steps.empty()) return proposals;
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
    double limit = 6.0 * steps[steps.size() / 2];
    for (int m = 4; m < 1440; ++m) {
        if (!day[m] || !day[m - 4] || !(std::fabs(db[m] - db[m - 4]) > limit)) continue;
        int last = m;
        while (last + 1 < 1440 && std::fabs(db[last + 1] - db[last - 3]) > limit) ++last;
        Proposal proposal;
        proposal.begin_h = float((m - 4) / 60.0);
        proposal.max_h = float(last / 60.0);
        proposal.end_h = float((last + 10) / 60.0);
        proposal.definiteness = 1;
        proposals.push_back(proposal);
        m = last + 10;
    }
    return proposals;
}

void print_proposals(const std::string& file, const Day& day,
                     const std::vector<Proposal>& proposals, std::optional<float> offset_min) {
    for (const Proposal& p : proposals) {
        std::string importance;
        classify_importance(hhmm_of(p.begin_h), hhmm_of(p.end_h), importance);
        while (!importance.empty() && importance.back() == ' ') importance.pop_back();
        float offset_h = offset_min.value_or(0.0f) / 60.0f;
        char offset[16] = "";
        if (offset_min) std::snprintf(offset, sizeof offset, "%.1f", double(*offset_min));
        std::printf("%s,%s,%s,%s,%s,%s,%s,%d,%s,%s,%s,%s,%s,%s\n", file.c_str(),
                    day.station.c_str(), day.date.c_str(), hhmm_of(p.begin_h).c_str(),
                    hhmm_of(p.max_h).c_str(), hhmm_of(p.end_h).c_str(), importance.c_str(),
                    p.definiteness, p.flare ? p.flare->class_text.c_str() : "", offset,
                    hhmm_of(p.begin_h - offset_h).c_str(), hhmm_of(p.max_h - offset_h).c_str(),
                    hhmm_of(p.end_h - offset_h).c_str(), p.partly_sunlit ? "part" : "all");
    }
}

// The recording's clock against the flux, as the clock check estimates it
// from the day's own trace, in the finder's sense (recording ahead of the
// flux positive; the check's sign is the other way). Nothing when the check
// cannot tell.
std::optional<float> checked_offset_min(const Day& day, const FinderInput& input) {
    std::vector<float> time_h, level;
    for (const SeriesPoint& point : day.series) {
        time_h.push_back(point.time_h);
        level.push_back(point.level);
    }
    std::vector<double> flux_h, flux_w_m2;
    for (const FluxPoint& point : input.flux) {
        flux_h.push_back(point.time_h);
        flux_w_m2.push_back(point.flux_w_m2);
    }
    ClockInputs clock{time_h, level, flux_h, flux_w_m2, std::nullopt};
    if (!input.sunlit.empty()) {
        clock.sunlit.emplace();
        for (const HoursSpan& span : input.sunlit)
            clock.sunlit->push_back({span.begin_h, span.end_h});
    }
    ClockEstimate estimate = check_clock(clock);
    if (estimate.outcome != ClockOutcome::estimated) return std::nullopt;
    return static_cast<float>(-estimate.offset_min);
}

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--flares" && has_value)
            options.flare_list = argv[++i];
        else if (arg == "--flux-dir" && has_value)
            options.flux_dir = argv[++i];
        else if (arg == "--sunlit" && has_value)
            options.sunlit = argv[++i];
        else if (arg == "--part-sunlit" && has_value)
            options.part_sunlit = argv[++i];
        else if (arg == "--single")
            options.single = true;
        else if (arg == "--offset-min" && has_value)
            options.offset_min = std::stof(argv[++i]);
        else if (arg == "--tune" && has_value) {
            if (!set_tuning(options.tuning, argv[++i])) return false;
        } else if (arg == "--reference")
            options.reference = true;
        else if (arg == "--hours")
            options.show_hours = true;
        else if (arg == "--clock-check")
            options.clock_check = true;
        else if (arg.starts_with("--"))
            return false;
        else
            options.files.push_back(arg);
    }
    return !options.files.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: sid-finder-days [--flares LIST] [--flux-dir DIR] [--offset-min M] "
                     "[--sunlit FILE] [--clock-check] [--reference] [--hours] RECORDING...\n");
        return 2;
    }
    std::printf(
        "file,station,date,begin,max,end,importance,definiteness,flare,clock_offset,begin_ut,"
        "max_ut,end_ut,sunlit\n");
    int failed = 0;
    std::vector<Day> days;
    for (const std::string& file : options.files) {
        Day day;
        if (!read_day(file, day)) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failed;
            continue;
        }
        days.push_back(std::move(day));
    }
    std::vector<FinderInput> inputs(days.size());
    for (std::size_t d = 0; d < days.size(); ++d) {
        FinderInput& input = inputs[d];
        const Day& day = days[d];
        if (!options.sunlit.empty()) input.sunlit = sunlit_of(options.sunlit, day.file);
        if (!options.part_sunlit.empty())
            input.part_sunlit = sunlit_of(options.part_sunlit, day.file);
        input.series = day.series;
        input.tuning = options.tuning;
        if (!options.flare_list.empty()) input.flares = flares_of_day(options.flare_list, day.date);
        if (!options.flux_dir.empty()) input.flux = flux_of_day(options.flux_dir, day.date);
        input.clock_offset_min = options.offset_min;
        if (options.clock_check && !options.offset_min && !input.flux.empty())
            input.clock_offset_min = checked_offset_min(day, input);
    }
    std::vector<FinderResult> results(days.size());
    std::vector<std::optional<float>> offsets(days.size());
    for (std::size_t d = 0; d < days.size(); ++d) offsets[d] = inputs[d].clock_offset_min;
    std::vector<bool> done(days.size(), false);
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (done[d]) continue;
        if (options.reference) {
            results[d].proposals = reference_proposals(days[d].series, inputs[d].sunlit);
            done[d] = true;
            continue;
        }
        std::vector<std::size_t> group = {d};
        for (std::size_t e = d + 1; e < days.size() && !options.single; ++e)
            if (!done[e] && days[e].date == days[d].date && days[e].receiver == days[d].receiver &&
                !days[d].receiver.empty())
                group.push_back(e);
        if (options.single || options.offset_min || options.clock_check) {
            results[d] = find_disturbances(inputs[d]);
            done[d] = true;
            continue;
        }
        std::vector<FinderInput> members;
        for (std::size_t g : group) members.push_back(inputs[g]);
        ReceiverDay receiver_day = find_receiver_day(members);
        if (options.show_hours)
            std::fprintf(stderr, "%s %s: %s\n", days[d].receiver.c_str(), days[d].date.c_str(),
                         day_clock_text(receiver_day.clock).c_str());
        for (std::size_t k = 0; k < group.size(); ++k) {
            results[group[k]] = receiver_day.paths[k];
            if (receiver_day.clock.known())
                offsets[group[k]] = float(receiver_day.clock.recording_minus_ut_min);
            done[group[k]] = true;
        }
    }
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (options.show_hours) {
            std::fprintf(stderr, "%s %s: %s", days[d].station.c_str(), days[d].date.c_str(),
                         search_reason_text(results[d]).c_str());
            for (const HoursSpan& span : results[d].searched)
                std::fprintf(stderr, " %s-%s", hhmm_of(span.begin_h).c_str(),
                             hhmm_of(span.end_h).c_str());
            std::fprintf(stderr, "\n");
        }
        print_proposals(days[d].file, days[d], results[d].proposals, offsets[d]);
    }
    return failed > 0 ? 1 : 0;
}
