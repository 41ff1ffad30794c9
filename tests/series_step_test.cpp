// The other series of a file: K loads the next one as N with the file's name
// would, in the file's order and round again, and --series N draws one in
// the picture; --flares names the flare list for the window and the batch
// modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/batch_picture.h"
#include "app/options.h"
#include "headless/text_grid.h"
#include "picture/png_read.h"
#include "test_support.h"

namespace {

std::string row_24(const HeadlessRun& run) {
    std::string row = row_text(run.last_grid(), 24);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

void write_log() {
    write_file_bytes("log.txt",
                     read_file_bytes(test_data("recordings/msk-real-dho-2014-06-02-cut.txt")));
}

TEST(SeriesStep, KLoadsTheNextSeriesOfTheFileAndComesRoundAgain) {
    ScratchFolder folder;
    write_log();
    const std::string loaded = std::string(kDefaultStartUp) + "nlog.txt\n";
    struct Case {
        const char* keys;
        int64_t number;
        const char* row;
    };
    const Case cases[] = {
        {"", 1, "5 warning lines skipped. Channel 1 amplitude shown, 1 of 4 series (K: next)."},
        {"k", 2, "5 warning lines skipped. Channel 1 phase shown, 2 of 4 series (K: next)."},
        {"kk", 3, "5 warning lines skipped. Channel 2 amplitude shown, 3 of 4 series (K: next)."},
        {"kkkk", 1, "5 warning lines skipped. Channel 1 amplitude shown, 1 of 4 series (K: next)."},
    };
    for (const Case& c : cases) {
        HeadlessRun run = run_headless(loaded + c.keys);
        EXPECT_EQ(run.state.loaded.facts.series_number, c.number) << c.keys;
        EXPECT_EQ(row_24(run), c.row) << c.keys;
        EXPECT_EQ(run.state.form.data_file_name, "log.txt");
        EXPECT_EQ(run.state.loaded.facts.levels.additive, c.number == 2) << c.keys;
    }
    // The phase, K's, is the series --series 2 draws.
    HeadlessRun phase = run_headless(loaded + "k");
    Options options;
    options.action = Action::write_picture;
    options.picture_path = "phase.png";
    options.picture_shape = PictureShape::page;
    options.recording_name = "log.txt";
    options.series_number = 2;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    testing::internal::GetCapturedStderr();
    std::optional<PictureRead> picture = read_palette_png("phase.png");
    ASSERT_TRUE(picture);
    const Canvas& page = phase.last_page();
    // The plot area, pixel for pixel.
    for (int y = 176; y <= 286; ++y)
        for (int x = 30; x <= 630; ++x)
            ASSERT_EQ(picture->pixels[static_cast<std::size_t>(y * kPageWidth_px + x)],
                      pixel_at(page, x, y))
                << x << "," << y;
}

// K steps the series of the recording on the plot: after N of a file that is
// refused (a flare list), which leaves its name in the field, K loads the
// loaded file's next series, not the refused name.
TEST(SeriesStep, AfterARefusedLoadKStepsTheLoadedFile) {
    ScratchFolder folder;
    write_log();
    std::filesystem::create_directory("elsewhere");
    write_file_bytes("elsewhere/list.txt", read_file_bytes(test_data("flares/20141027events.txt")));
    const std::string loaded = std::string(kDefaultStartUp) + "nlog.txt\n";
    HeadlessRun run = run_headless(loaded + "nelsewhere/list.txt\nk");
    EXPECT_EQ(run.state.loaded.facts.series_number, 2);
    EXPECT_EQ(row_24(run),
              "5 warning lines skipped. Channel 1 phase shown, 2 of 4 series (K: next).");
    EXPECT_EQ(run.state.form.data_file_name, "log.txt");
    EXPECT_EQ(cells_text(run.last_grid(), 8, 18, 7), "log.txt");
}

TEST(SeriesStep, WithOneSeriesOrNoneKSaysSo) {
    ScratchFolder folder;
    write_file_bytes("pairs.txt", "1 2\n2 3\n3 1\n");
    EXPECT_EQ(row_24(run_headless(std::string(kDefaultStartUp) + "k")),
              "No recording is loaded: nothing for K to show.");
    EXPECT_EQ(row_24(run_headless(std::string(kDefaultStartUp) + "npairs.txt\nk")),
              "The recording holds one series: none other to show.");
}

TEST(SeriesStep, SeriesAndFlaresOnTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // the start of it; empty: understood
    };
    const Case cases[] = {
        {{"--png", "o.png", "--series", "2", "log.txt"}, ""},
        {{"--png", "o.png", "--series=64", "log.txt"}, ""},
        {{"--png", "o.png", "--series", "0", "log.txt"}, "--series wants the place of a series"},
        {{"--png", "o.png", "--series", "x", "log.txt"}, "--series wants"},
        {{"--series", "2", "log.txt"}, "--series goes only with --png"},
        {{"--events", "--series", "2", "log.txt"}, "--series goes only with --png"},
        {{"--flares", "list.csv", "log.txt"}, ""},
        {{"--events", "--flares", "list.csv", "log.txt"}, ""},
        {{"--png", "o.png", "--flares=list.csv", "log.txt"}, ""},
        {{"--flares"}, "--flares needs a value"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parse_command_line(c.arguments);
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << c.arguments[1];
        EXPECT_EQ(parsed.error.empty(), c.error.empty()) << parsed.error;
    }
    ParsedCommandLine parsed = parse_command_line({"--flares", "my list.txt", "day.txt"});
    EXPECT_EQ(parsed.options.sun_settings.flare_file, "my list.txt");
    EXPECT_EQ(
        parse_command_line({"--png", "o.png", "--series", "3", "d.txt"}).options.series_number, 3);
}

// The picture's guides show the flares of the list named, whatever its
// name, and of no other.
TEST(SeriesStep, TheNamedFlareListIsTheOneThePictureShows) {
    ScratchFolder folder;
    std::string day =
        "# UTC_StartTime = 2014-10-22 00:00:00\n# LogInterval = 60\n"
        "# StationID = NAA\n";
    for (int minute = 0; minute < 1440; ++minute) {
        char line[64];
        std::snprintf(line, sizeof line, "2014-10-22 %02d:%02d:00, %d\n", minute / 60, minute % 60,
                      100 + minute % 17);
        day += line;
    }
    write_file_bytes("day.txt", day);
    write_file_bytes("20141022events.txt", read_file_bytes(test_data("flares/20141022events.txt")));
    write_file_bytes("mine.dat",
                     read_file_bytes(test_data("flares/flarelist-2014-10-20-to-27.csv")));
    Options options;
    options.action = Action::write_picture;
    options.picture_path = "out.png";
    options.recording_name = "day.txt";
    options.guides_on = true;
    options.sun_settings.flare_file = "mine.dat";
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("day.txt: mine.dat: 8 flares"), std::string::npos) << said;
}

}  // namespace
