// MSK receivers' text logs: a cut-out of a real log (DHO on 2014-06-02, two
// channels of in-phase and quadrature parts every 20 s, with warning lines
// among them) and made-up logs for the phase's unwrapping and the Polar
// format; the content chooses the format, each channel gives an amplitude
// and a phase series, and the load's note counts the warnings once.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "recording/msk_log_format.h"
#include "recording/recording_file.h"
#include "recording/recording_read.h"
#include "recording/series_choice.h"
#include "session/load_message.h"
#include "test_support.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

RecordingRead read_cut_out(int64_t series = 0) {
    std::string path = test_data("recordings/msk-real-dho-2014-06-02-cut.txt").string();
    return read_recording_file(path, series > 0 ? series_request(series) : std::string("NXX"));
}

std::string log_of(const std::string& format, const std::vector<std::string>& lines) {
    std::string text =
        "% Date: 2014-06-02\n% Frequency: 23400 Hz\n% Output Format: " + format + "\n% End\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(MskLog, TheContentChoosesTheFormat) {
    struct Case {
        std::vector<std::string> lines;
        bool msk;
    };
    const Case cases[] = {
        {{"% Date: 2014-06-02", "% Output Format: Cartesian", "% End", "0.0 1 2"}, true},
        {{"%Date:2014-06-02", "%Output Format:Polar"}, true},
        {{"% Date: 2014-06-02", "% End", "0.0 1 2"}, false},            // no output format
        {{"% Output Format: Cartesian", "% End", "0.0 1 2"}, false},    // no date
        {{"% Date: 2014-6-2", "% Output Format: Cartesian"}, false},    // no date of the form
        {{"# Date: 2014-06-02", "# Output Format: Cartesian"}, false},  // not "%"
    };
    for (const Case& c : cases) EXPECT_EQ(opens_as_msk_log(c.lines), c.msk) << c.lines[0];
    RecordingRead read = read_cut_out();
    EXPECT_EQ(read.format, RecordingFormat::msk_log);
    EXPECT_TRUE(read.dated);
}

TEST(MskLog, EachChannelGivesItsAmplitudeAndPhase) {
    RecordingRead amplitude = read_cut_out();
    ASSERT_EQ(amplitude.outcome, RecordingOutcome::loaded);
    const SeriesRead& day = amplitude.series;
    ASSERT_EQ(day.samples.size(), 295u);
    EXPECT_EQ(day.broken_lines, 0);
    EXPECT_EQ(day.warning_lines, 5);
    EXPECT_EQ(day.header.year + day.header.month + day.header.day, "20140602");
    EXPECT_EQ(day.header.frequency, "23.4");
    EXPECT_EQ(day.header.station_id, "");
    EXPECT_EQ(day.series, "channel 1 amplitude");
    EXPECT_EQ(day.series_number, 1);
    EXPECT_EQ(day.other_series, (std::vector<std::string>{"channel 1 phase", "channel 2 amplitude",
                                                          "channel 2 phase"}));
    EXPECT_FALSE(day.additive_levels);
    // "0.000 0.00140201 0.00035958 0.0014056 0.000410263", then every 20 s.
    EXPECT_EQ(day.samples[0].time, 0.0f);
    EXPECT_EQ(day.samples[0].level, static_cast<float>(std::hypot(0.00140201, 0.00035958)));
    EXPECT_FLOAT_EQ(day.samples[1].time, 20.0f / 3600.0f);
    EXPECT_FLOAT_EQ(day.samples.back().time, 5880.0f / 3600.0f);

    const SeriesRead phase = read_cut_out(2).series;
    EXPECT_EQ(phase.series, "channel 1 phase");
    EXPECT_TRUE(phase.additive_levels);
    EXPECT_EQ(phase.samples[0].level,
              static_cast<float>(std::atan2(0.00035958, 0.00140201) * kDegreesPerRadian));
    const SeriesRead second = read_cut_out(3).series;
    EXPECT_EQ(second.series, "channel 2 amplitude");
    EXPECT_EQ(second.samples[0].level, static_cast<float>(std::hypot(0.0014056, 0.000410263)));
    // The load's notes: the warnings once, the series and its place.
    SampleTable table;
    RecordingLoad load = load_read_series(read_cut_out(), table);
    EXPECT_EQ(load_message(load),
              "5 warning lines skipped. Channel 1 amplitude shown, 1 of 4 series (K: next).");
}

// A phase that turns on past +180 degrees runs on instead of jumping back,
// and one that turns back runs down past -180.
TEST(MskLog, ThePhaseIsUnwrappedInDegrees) {
    std::vector<std::string> lines;
    std::vector<double> turned_deg;
    for (int i = 0; i < 40; ++i) {
        double phase_deg = i < 20 ? 150.0 + 10.0 * i : 340.0 - 25.0 * (i - 20);
        turned_deg.push_back(phase_deg);
        double radians = phase_deg / kDegreesPerRadian;
        char line[96];
        std::snprintf(line, sizeof line, "%d %.9f %.9f", 20 * i, 2.0 * std::cos(radians),
                      2.0 * std::sin(radians));
        lines.push_back(line);
    }
    SeriesRead phase = read_recording_bytes(log_of("Cartesian", lines), series_request(2)).series;
    ASSERT_EQ(phase.samples.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_NEAR(phase.samples[i].level, turned_deg[i], 1e-3) << i;
    SeriesRead amplitude = read_recording_bytes(log_of("Cartesian", lines)).series;
    EXPECT_NEAR(amplitude.samples[7].level, 2.0, 1e-6);
}

// The Polar format gives amplitude and phase as they are; a phase in radians
// (as the header says, or as its values show) is turned into degrees.
TEST(MskLog, ThePolarFormatGivesAmplitudeAndPhaseAsTheyAre) {
    struct Case {
        const char* format;
        std::vector<std::string> lines;
        double first_phase_deg, last_phase_deg;
    };
    const Case cases[] = {
        {"Polar", {"0 3.5 170", "20 3.6 -175", "40 3.7 -160"}, 170.0, 200.0},
        {"Polar",
         {"0 3.5 1.5", "20 3.6 -1.5", "40 3.7 1.0"},
         1.5 * kDegreesPerRadian,
         1.0 * kDegreesPerRadian},
        {"Polar (amplitude, phase in degrees)", {"0 3.5 1.5", "20 3.6 2.5"}, 1.5, 2.5},
    };
    for (const Case& c : cases) {
        SeriesRead amplitude = read_recording_bytes(log_of(c.format, c.lines)).series;
        SeriesRead phase =
            read_recording_bytes(log_of(c.format, c.lines), series_request(2)).series;
        ASSERT_EQ(phase.samples.size(), c.lines.size()) << c.format;
        EXPECT_FLOAT_EQ(amplitude.samples[0].level, 3.5f) << c.format;
        EXPECT_NEAR(phase.samples.front().level, c.first_phase_deg, 1e-3) << c.format;
        EXPECT_NEAR(phase.samples.back().level, c.last_phase_deg, 1e-3) << c.format;
    }
}

// Lines of another number of values, or of words, are broken; "%" lines
// among the samples that are no warnings are passed over uncounted.
TEST(MskLog, LinesThatAreNoSampleAreCountedAndWarningsApart) {
    SeriesRead read =
        read_recording_bytes(log_of("Cartesian", {"0 1 2 3 4", "20 1 2 3", "% Warning: overrun",
                                                  "40 1 x 3 4", "% a note", "60 1 2 3 4"}))
            .series;
    EXPECT_EQ(read.samples.size(), 2u);
    EXPECT_EQ(read.broken_lines, 2);
    EXPECT_EQ(read.warning_lines, 1);
}

}  // namespace
