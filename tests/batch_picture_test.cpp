// The batch picture in the program's own process: the bare page option, the
// view options and the keys they stand for, and the faults. (program_process_test.cpp decodes the
// 4:3 picture of the real program and compares it with the headless page.)
#include "app/batch_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_view.h"
#include "picture/png_read.h"
#include "recording/recording_file.h"
#include "session/load_operation.h"
#include "test_support.h"

namespace {

std::string samples() {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::to_string(8 + i * 0.02) + " " + std::to_string(1 + (i * 3) % 7) + "\r\n";
    return text;
}

Options picture_options(const std::string& path) {
    Options options;
    options.action = Action::write_picture;
    options.recording_name = "day.txt";
    options.picture_path = path;
    options.year = "2014";
    options.month = "10";
    options.day = "27";
    options.station_id = "naa";
    return options;
}

// Observer and frequency by default, then the station and the date, then N.
constexpr char kTypedKeys[] = "\nnaa\n\n2014\n10\n27\nnday.txt\n";

TEST(BatchPicture, ThePageOptionGivesTheBarePage) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    Options options = picture_options("page.png");
    options.picture_shape = PictureShape::page;
    ASSERT_EQ(write_batch_picture(options), 0);
    const Canvas page = run_headless(kTypedKeys).last_page();
    std::optional<PictureRead> picture = read_palette_png("page.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 640);
    ASSERT_EQ(picture->height_px, 350);
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), picture->pixels.begin()));
    EXPECT_EQ(cells_text(read_text_grid(page), 5, 26, 3), "NAA");  // the answers were typed
}

// Two flares of 2014-10-27 in the daily event list's columns: C5.0 with its
// max at 11:00, B3.0 at 11:30.
constexpr char kEventList[] =
    ":Product: 20141027events.txt\n"
    ":Date: 2014 10 27\n"
    "#Event    Begin    Max       End  Obs  Q  Type  Loc/Frq   Particulars       Reg#\n"
    "0010       1050   1100      1110  G15  5   XRA  1-8A      C5.0    1.0E-03   2192\n"
    "0020       1120   1130      1140  G15  5   XRA  1-8A      B3.0    1.0E-04\n";

TEST(BatchPicture, TheViewOptionsGiveThePageOfTheirKeys) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    write_file_bytes("20141027events.txt", kEventList);
    Options options = picture_options("view.png");
    options.picture_shape = PictureShape::page;
    options.guides_on = options.every_flare_class = true;
    options.zoom = ZoomSpan{10 * 60, 12 * 60, "10:00-12:00"};
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "sid-analysis: day.txt: 20141027events.txt: 2 flares\n");
    // The recording runs from 8:00 to 17:58.8, 9.98 hours: 11:00 is at
    // x 210 on the whole plot, where sample 150 (11:00) lies, and two
    // halvings leave 2.495 hours, the narrowest span that holds two.
    const std::string keys = std::string(kTypedKeys) + "{click:210,231}++ag";
    HeadlessRun run = run_headless(keys);
    EXPECT_EQ(run.state.view.zoom_halvings, 2);
    EXPECT_EQ(run.state.loaded.table.cursor_index, 150);
    EXPECT_TRUE(run.state.view.guides_on && run.state.view.every_flare_class);
    const Canvas& page = run.last_page();
    std::optional<PictureRead> picture = read_palette_png("view.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixels.size(), page.pixels.size());
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), picture->pixels.begin()));
}

// A day of 5760 samples, every 15 s from 00:00:00 to 23:59:45: the zoom's
// keys put the cursor on the sample in the middle of the span (a click
// alone lands within 10 samples of it) and halve the span to the narrowest
// that shows it, where the recording has it.
TEST(BatchPicture, TheZoomShowsTheSpanAskedFor) {
    ScratchFolder folder;
    std::string text;
    for (int i = 0; i < 5760; ++i)
        text += std::to_string(i / 240.0) + " " + std::to_string(1 + (i * 7) % 13) + "\r\n";
    write_file_bytes("day.txt", text);
    SampleTable table;
    ASSERT_EQ(load_recording_file("day.txt", table).outcome, RecordingOutcome::loaded);
    struct Case {
        const char* zoom;
        int16_t halvings;
        int16_t cursor;  // -1: either of two samples as near
        double span_first_h;
    };
    const Case cases[] = {
        {"06:00-18:00", 1, 2880, 12.0 - 23.9958333 / 4},  // 12 hours but 7.5 s
        {"13:30-15:00", 4, 3420, 14.25 - 23.9958333 / 32},
        {"00:05-00:15", 5, 40, 0.0},  // the narrowest, the day's start its edge
        {"23:00-24:00", 4, -1, 23.9958333 * (1 - 1.0 / 16)},  // 23:00-23:59:45 in 1.5 h
    };
    for (const Case& c : cases) {
        Options options;
        std::string zoom = c.zoom;
        options.zoom =
            ZoomSpan{std::stoi(zoom.substr(0, 2)) * 60 + std::stoi(zoom.substr(3, 2)),
                     std::stoi(zoom.substr(6, 2)) * 60 + std::stoi(zoom.substr(9, 2)), zoom};
        BatchView view = batch_view_of(options, table);
        ASSERT_EQ(view.error, "") << c.zoom;
        HeadlessRun run;
        ASSERT_EQ(load_recording(run.state, "day.txt").load.outcome, RecordingOutcome::loaded);
        apply_batch_view(run.state, options, view);
        EXPECT_EQ(run.state.view.zoom_halvings, c.halvings) << c.zoom;
        if (c.cursor >= 0) {
            EXPECT_EQ(run.state.loaded.table.cursor_index, c.cursor) << c.zoom;
        }
        EXPECT_NEAR(run.state.view.span_first_h, c.span_first_h, 1e-4) << c.zoom;
    }
}

TEST(BatchPicture, AZoomOutsideTheRecordingWritesNoPicture) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    Options options = picture_options("day.png");
    options.zoom = ZoomSpan{18 * 60, 19 * 60, "18:00-19:00"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sid-analysis: day.txt: the zoom 18:00-19:00 lies outside the recording (08:00 to "
              "17:59)\n");
    EXPECT_FALSE(std::filesystem::exists("day.png"));
    // One that overlaps it shows the part it covers.
    options.zoom = ZoomSpan{17 * 60, 19 * 60, "17:00-19:00"};
    EXPECT_EQ(write_batch_picture(options), 0);
    EXPECT_TRUE(std::filesystem::exists("day.png"));
}

TEST(BatchPicture, ARecordingThatDoesNotLoadWritesNoPictureAndSaysWhy) {
    ScratchFolder folder;
    write_file_bytes("day.txt", "0 0\r\n1 0\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("day.png")), kExitUsage);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("sid-analysis: day.txt: ", 0), 0u) << said;
    EXPECT_NE(said.find("not loaded"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(std::filesystem::exists("day.png"));
}

TEST(BatchPicture, ALoadThatWarnsStillDrawsAndPassesTheWarningOn) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples() + "9.5");  // an odd number of fields
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("day.png")), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("sid-analysis: day.txt: The data end inside a sample", 0), 0u) << said;
    EXPECT_TRUE(std::filesystem::exists("day.png"));
}

TEST(BatchPicture, APictureThatCannotBeWrittenIsAFault) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("no/such/folder.png")), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sid-analysis: cannot write no/such/folder.png: No such file or directory\n");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += !entry.is_directory();
    EXPECT_EQ(files, 1u) << "only the recording: no picture, no report";
}

// A day whose notes do not all fit row 24: the window's row shows those that
// fit, standard error in batch carries every one, a line each.
TEST(BatchPicture, StderrCarriesEveryNoteOfTheLoadAlsoThoseRow24HasNoRoomFor) {
    ScratchFolder folder;
    std::string day = "# StationID = NAA\n# Frequency = 24000\n";
    for (int i = 0; i < 17280; ++i) {
        if (i == 100 || i == 200) day += "broken\n";
        char line[64];
        std::snprintf(line, sizeof line, "2014-10-27 %02d:%02d:%02d, %d\n", i / 720, i / 12 % 60,
                      i % 12 * 5, 1 + i % 9);
        day += line;
    }
    write_file_bytes("day.txt", day);
    const std::vector<std::string> notes = {
        "2 bad lines skipped.",
        "From the file: date, station, frequency.",
        "17280 samples averaged by 3 to 5760.",
    };
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "nday.txt\n");
    std::string row = row_text(run.last_grid(), 24);
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), notes[0] + " " + notes[1]);
    Options options = picture_options("day.png");
    options.station_id = options.year = options.month = options.day = "";  // the header's
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    std::string expected;
    for (const std::string& note : notes) expected += "sid-analysis: day.txt: " + note + "\n";
    EXPECT_EQ(said, expected);
}

}  // namespace
