#include "recording/msk_log_format.h"

#include <cmath>
#include <optional>

#include "common/text.h"
#include "recording/last_line.h"
#include "recording/series_choice.h"
#include "recording/text_cells.h"
#include "recording/text_line.h"

namespace {

constexpr std::size_t kMostChannels = 16;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kFullTurn_deg = 360.0;
// A Polar phase whose unit the header does not give is in radians when none
// of the first this many samples' phases lies beyond a full turn of radians.
constexpr int kPhasesLookedAt = 64;

enum class PhaseUnit { unknown, degrees, radians };

struct MskHeader {
    std::optional<CivilDate> date;
    std::string frequency;
    bool format_seen = false;
    bool polar = false;
    PhaseUnit phase_unit = PhaseUnit::unknown;  // of a Polar phase
};

bool contains_word(std::string_view text, std::string_view lower_word) {
    return lower_case(std::string(text)).find(lower_word) != std::string::npos;
}

// "% Key: Value", each trimmed; a line without a colon is all key ("% End").
void split_percent_line(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view rest = trim_blanks(line.substr(1));
    std::size_t colon = rest.find(':');
    key = trim_blanks(rest.substr(0, colon));
    value =
        colon == std::string_view::npos ? std::string_view() : trim_blanks(rest.substr(colon + 1));
}

void take_header_line(MskHeader& header, std::string_view line) {
    std::string_view key, value;
    split_percent_line(line, key, value);
    if (same_but_case(key, "date")) {
        std::optional<CivilDate> date = parse_date(value);
        if (date && value.size() == 10 && !header.date) header.date = date;
    } else if (same_but_case(key, "frequency")) {
        if (header.frequency.empty()) header.frequency = std::string(value);
    } else if (same_but_case(key, "output format")) {
        header.format_seen = true;
        std::string_view rest = value;
        header.polar = same_but_case(next_blank_word(rest), "polar");
    }
    if (contains_word(key, "phase") || contains_word(value, "phase")) {
        if (contains_word(value, "rad")) header.phase_unit = PhaseUnit::radians;
        if (contains_word(value, "deg")) header.phase_unit = PhaseUnit::degrees;
    }
}

// What one pass keeps between lines.
struct MskRead {
    MskHeader header;
    bool in_header = true;
    bool chosen = false;
    std::size_t channels = 0;
    std::size_t channel = 0;  // of the loaded series
    bool phase = false;       // the loaded series is the channel's phase
    bool phase_started = false;
    double last_given_deg = 0.0;  // the phase as the line gives it
    double unwrapped_deg = 0.0;
    int64_t day = 0;  // the header's date
    LineForm form;    // of the first sample line
};

std::vector<std::string> series_names(std::size_t channels) {
    std::vector<std::string> names;
    for (std::size_t c = 1; c <= channels; ++c) {
        names.push_back("channel " + std::to_string(c) + " amplitude");
        names.push_back("channel " + std::to_string(c) + " phase");
    }
    return names;
}

// At the first sample line, which gives the number of channels.
void choose_series(MskRead& state, std::size_t channels, std::string_view station_id,
                   SeriesRead& read) {
    state.chosen = true;
    state.channels = channels;
    std::vector<std::string> names = series_names(channels);
    std::size_t chosen = choose_numbered_series(names, station_id, read);
    state.channel = chosen / 2;
    state.phase = chosen % 2 == 1;
    read.additive_levels = state.phase;
    read.header.frequency = frequency_khz_text(state.header.frequency);
}

// The phase turned on by the step from the last one that is at most half a
// turn: the phase as unwrapped.
double unwrapped(MskRead& state, double given_deg) {
    if (!state.phase_started) {
        state.phase_started = true;
        state.unwrapped_deg = given_deg;
    } else {
        double step = std::remainder(given_deg - state.last_given_deg, kFullTurn_deg);
        state.unwrapped_deg += step;
    }
    state.last_given_deg = given_deg;
    return state.unwrapped_deg;
}

// The level of the loaded series from a sample line's channel values.
double level_of(MskRead& state, double first, double second) {
    bool polar = state.header.polar;
    if (!state.phase) return polar ? first : std::hypot(first, second);
    double given_deg = polar ? second : std::atan2(second, first) * kDegreesPerRadian;
    if (polar && state.header.phase_unit == PhaseUnit::radians) given_deg *= kDegreesPerRadian;
    return unwrapped(state, given_deg);
}

// The numbers after the line's time, at most two per channel and one more
// (which makes the line broken); false when a word is not a number.
bool line_values(std::string_view rest, std::vector<double>& values) {
    values.clear();
    for (std::string_view word = next_blank_word(rest); !word.empty();
         word = next_blank_word(rest)) {
        double value = 0.0;
        if (!read_decimal(word, value)) return false;
        values.push_back(value);
        if (values.size() > 2 * kMostChannels) return true;
    }
    return true;
}

bool is_sample_line(std::string_view text) {
    return !text.empty() && text[0] != '%';
}

// The unit of a Polar phase that the header does not give, told from the
// phases of the first samples of the channel; the stream is read from its
// start and left there.
PhaseUnit polar_phase_unit(RecordingStream& stream, std::size_t channel) {
    std::string spill;
    std::string_view line;
    std::vector<double> values;
    int looked_at = 0;
    bool beyond_radians = false;
    if (!rewind_recording(stream)) return PhaseUnit::degrees;
    while (looked_at < kPhasesLookedAt && read_text_line(stream, spill, line) != LineRead::ended) {
        std::string_view rest = trim_blanks(line);
        if (!is_sample_line(rest)) continue;
        double seconds = 0.0;
        if (!read_decimal(next_blank_word(rest), seconds) || !line_values(rest, values)) continue;
        std::size_t value = 2 * channel + 1;
        if (value >= values.size()) continue;
        ++looked_at;
        beyond_radians = beyond_radians || std::fabs(values[value]) > 2.0 * kPi;
    }
    rewind_recording(stream);
    return beyond_radians ? PhaseUnit::degrees : PhaseUnit::radians;
}

// One pass over the lines, a Polar phase's unit given or not. False, with
// nothing handed to the series, when it stopped at the first sample line
// because the loaded series is a Polar phase whose unit is not known yet;
// the loaded channel is then in `channel`.
bool parse_lines(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                 SeriesRead& read, PhaseUnit polar_unit, std::size_t& channel) {
    std::string spill;
    std::string_view line;
    MskRead state;
    std::vector<double> values;
    bool first = true;
    for (LineRead got; (got = read_text_line(stream, spill, line)) != LineRead::ended;) {
        if (first) drop_byte_order_mark(line);
        first = false;
        std::string_view rest = trim_blanks(line);
        if (rest.empty()) continue;
        if (rest[0] == '%') {
            if (state.in_header)
                take_header_line(state.header, rest);
            else if (contains_word(rest, "warning"))
                ++read.warning_lines;
            continue;
        }
        if (state.in_header) {
            state.in_header = false;
            if (!state.header.date) read.dates_known = false;
            state.day = state.header.date ? day_number(*state.header.date) : 0;
            if (polar_unit != PhaseUnit::unknown) state.header.phase_unit = polar_unit;
        }
        double seconds = 0.0;
        bool timed = read_decimal(next_blank_word(rest), seconds) && seconds >= 0.0 &&
                     seconds < static_cast<double>(kLastEpochSecond);
        bool numbers = timed && line_values(rest, values) && !values.empty() &&
                       values.size() % 2 == 0 && values.size() <= 2 * kMostChannels;
        if (numbers && !state.chosen) {
            choose_series(state, values.size() / 2, station_id, read);
            channel = state.channel;
            if (state.phase && state.header.polar && state.header.phase_unit == PhaseUnit::unknown)
                return false;
        }
        if (!numbers || values.size() != 2 * state.channels || got == LineRead::cut ||
            (got == LineRead::unended && !unended_line_whole(state.form, line, ' ', false))) {
            ++read.broken_lines;
            continue;
        }
        if (!state.form.known) state.form = form_of_line(line, ' ', false);
        double level = level_of(state, values[2 * state.channel], values[2 * state.channel + 1]);
        add_day_sample(series, shifted(UtcTime{state.day, 0.0}, seconds), level);
    }
    return true;
}

void parse_msk_log(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                   SeriesRead& read) {
    SeriesRead as_given = read;
    std::size_t channel = 0;
    if (parse_lines(stream, station_id, series, read, PhaseUnit::unknown, channel)) return;
    PhaseUnit unit = polar_phase_unit(stream, channel);
    read = std::move(as_given);
    parse_lines(stream, station_id, series, read, unit, channel);
}

}  // namespace

bool opens_as_msk_log(const std::vector<std::string>& first_lines) {
    if (first_lines.empty() || trim_blanks(first_lines[0]).substr(0, 1) != "%") return false;
    MskHeader header;
    for (const std::string& line : first_lines) {
        std::string_view text = trim_blanks(line);
        if (text.empty()) continue;
        if (text[0] != '%') break;
        take_header_line(header, text);
    }
    return header.date.has_value() && header.format_seen;
}

void read_msk_log_samples(RecordingStream& stream, std::string_view station_id, SeriesRead& read,
                          const DayLimits& limits) {
    read_day_series(stream, station_id, parse_msk_log, read, limits);
}
