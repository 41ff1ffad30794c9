// Unnamed columns after a Unix time: each column a series named by its
// number, the first read exactly as the timestamped text reads its one
// level, another asked for by its place; the load says how many there are
// and which one is shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "recording/epoch_columns_format.h"
#include "recording/recording_file.h"
#include "recording/recording_read.h"
#include "recording/series_choice.h"
#include "recording/stamped_text_format.h"
#include "session/load_message.h"

namespace {

// A day of four transmitters every 10 s from 2016-10-10 08:29:15 UTC, with
// a broken line, a line without the last column and a comment.
std::string four_columns() {
    std::string text = "# four transmitters\n";
    for (int i = 0; i < 600; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f %.1f %.1f %.1f %.1f\n", 1476088155.041 + 10.0 * i,
                      16.0 + i % 7, 18.0 + i % 5, 10.0 + i % 3, 12.0 + i % 11);
        text += line;
        if (i == 100) text += "1476089155.041 16.6 x 10.3 12.7\n";
        if (i == 200) text += "1476090155.041 16.6 18.6 10.3\n";
    }
    return text;
}

TEST(EpochColumns, TwoOrMoreNumbersAfterAUnixTimeWithoutAHeadingChooseTheFormat) {
    struct Case {
        std::vector<std::string> lines;
        bool columns;
    };
    const Case cases[] = {
        {{"1476085755.041 16.6 18.6 10.3 12.7", "1476085756.041 16.5 18.2 10.1 12.9", ""}, true},
        {{"# a comment", "1476085755 16.6 18.6", "1476085756 16.5 18.2", ""}, true},
        {{"1476085755.041 16.6", "1476085756.041 16.5", ""}, false},  // one column
        {{"time a b", "1476085755.041 16.6 18.6", "1476085756.041 16.5 18.2", ""}, false},
        {{"2016-10-10_08:29:15.0 16.6 18.6", "2016-10-10_08:29:16.0 16.5 18.2", ""}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(opens_as_epoch_columns(c.lines), c.columns) << c.lines[0];
}

// The first column is the timestamped text's level, sample for sample and
// count for count; the others are there by their numbers.
TEST(EpochColumns, EachColumnIsASeriesAndTheFirstReadsAsTheTimestampedText) {
    const std::string bytes = four_columns();
    RecordingRead first = read_recording_bytes(bytes, "NAA");
    ASSERT_EQ(first.format, RecordingFormat::epoch_columns);
    RecordingStream stream;
    open_recording_bytes(stream, bytes);
    SeriesRead stamped;
    read_stamped_text_samples(stream, "NAA", stamped);
    ASSERT_EQ(first.series.samples.size(), stamped.samples.size());
    for (std::size_t i = 0; i < stamped.samples.size(); ++i) {
        ASSERT_EQ(first.series.samples[i].time, stamped.samples[i].time) << i;
        ASSERT_EQ(first.series.samples[i].level, stamped.samples[i].level) << i;
    }
    EXPECT_EQ(first.series.broken_lines, stamped.broken_lines);
    EXPECT_EQ(first.series.header.day, "10");
    EXPECT_EQ(first.series.series, "1");
    EXPECT_EQ(first.series.other_series, (std::vector<std::string>{"2", "3", "4"}));

    struct Case {
        int64_t asked;
        const char* series;
        float first_level;
        int64_t broken;
    };
    const Case cases[] = {
        {2, "2", 18.0f, 1}, {3, "3", 10.0f, 0}, {4, "4", 12.0f, 1}, {9, "1", 16.0f, 0}};
    for (const Case& c : cases) {
        RecordingRead read = read_recording_bytes(bytes, series_request(c.asked));
        EXPECT_EQ(read.series.series, c.series) << c.asked;
        EXPECT_EQ(read.series.series_number, std::stoi(c.series)) << c.asked;
        EXPECT_EQ(read.series.samples[0].level, c.first_level) << c.asked;
        EXPECT_EQ(read.series.broken_lines, c.broken) << c.asked;
    }
}

TEST(EpochColumns, TheLoadSaysHowManyColumnsThereAreAndWhichIsShown) {
    SampleTable table;
    RecordingLoad load = load_recording_bytes(four_columns(), table, series_request(4));
    ASSERT_EQ(load.outcome, RecordingOutcome::loaded);
    EXPECT_EQ(load_message(load), "1 bad line skipped. Column 4 of 4 shown (K: next).");
}

// A station code never reads as a series request, nor does a request of
// another form.
TEST(EpochColumns, OnlyARequestAsksForASeriesByItsPlace) {
    const std::vector<std::string> names = {"NAA", "NLK", "GQD"};
    EXPECT_EQ(chosen_series(names, "NLK"), 1u);
    EXPECT_EQ(chosen_series(names, series_request(3)), 2u);
    EXPECT_EQ(chosen_series(names, series_request(4)), 0u);
    EXPECT_EQ(requested_series("N12"), 0);
    EXPECT_EQ(requested_series("#12"), 0);
    EXPECT_EQ(requested_series(series_request(12)), 12);
    EXPECT_EQ(requested_series(std::string("\x01") + "1x"), 0);
}

}  // namespace
