// The closer look at the plot on the headless page: the zoomed span and its
// level scale, the guides, the flares of a small list, the flare key, the
// pointer, the picture and the second help page; and that none of it leaves
// a trace once it is turned off again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "picture/png_read.h"
#include "test_support.h"

namespace {

// Observer A12, station NXX, 24.0, 2014-10-27.
constexpr std::string_view kStartUp = "12\n\n24.0\n2014\n10\n27\n";

// 201 number pairs, 10:00 to 12:00 every 0.01 h (300 px an hour on the
// plain plot). Levels 10 everywhere but 49 at 10:06, 30 at 10:48 and 20 at
// 11:12; scaled by 4.9 / 49 they are 1, 4.9, 3 and 2.
std::string two_hours() {
    std::string text;
    for (int i = 0; i <= 200; ++i) {
        int level = i == 10 ? 49 : i == 80 ? 30 : i == 120 ? 20 : 10;
        char line[32];
        std::snprintf(line, sizeof line, "%.2f %d\r\n", 10 + i * 0.01, level);
        text += line;
    }
    return text;
}

// Three flares of 2014-10-27 in the daily event list's columns: C5.0 at
// 10:12-10:30 (max 10:20), B3.0 at 11:00-11:10 (max 11:05), M2.0 at
// 11:30-11:50 (max 11:40).
constexpr char kSmallEventList[] =
    ":Product: 20141027events.txt\n"
    ":Date: 2014 10 27\n"
    "#Event    Begin    Max       End  Obs  Q  Type  Loc/Frq   Particulars       Reg#\n"
    "\n"
    "0010       1012   1020      1030  G15  5   XRA  1-8A      C5.0    1.0E-03   2192\n"
    "\n"
    "0020       1100   1105      1110  G15  5   XRA  1-8A      B3.0    1.0E-04\n"
    "\n"
    "0030       1130   1140      1150  G15  5   XRA  1-8A      M2.0    1.0E-02   2192\n";

std::string loaded(const std::string& name = "day.txt") {
    return std::string(kStartUp) + "n" + name + "\n";
}

// The page as it stood when the run asked for the key after the script's prefix.
const Canvas& page_after(const HeadlessRun& run, std::string_view prefix) {
    return run.pages.at(script_keys(prefix).size());
}

// Pixel x of an hour on the plain plot of the two hours.
int plain_x(double hours) {
    return static_cast<int>(std::nearbyint(30 + (hours - 10.0) * 300.0));
}

int count_in_column(const Canvas& c, int x, int colour) {
    int count = 0;
    for (int y = 176; y <= 286; ++y) count += pixel_at(c, x, y) == colour;
    return count;
}

TEST(ViewScreen, ZoomAndGuidesTurnedOffAgainLeaveThePlainPageExactly) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    write_file_bytes("20141027events.txt", kSmallEventList);
    const std::string before = loaded();
    HeadlessRun run = run_headless(before + "++--gg+g-g");
    const Canvas& plain = page_after(run, before);
    for (std::string_view keys : {"++--", "++--gg", "++--gg+g-g"}) {
        const Canvas& again = page_after(run, before + std::string(keys));
        // Row 24 keeps the flare list's message; everything else is as it was.
        for (int y = 0; y < 23 * 14; ++y)
            for (int x = 0; x < kPageWidth_px; ++x)
                ASSERT_EQ(pixel_at(again, x, y), pixel_at(plain, x, y))
                    << keys << " at " << x << "," << y;
    }
    EXPECT_EQ(run.state.view.zoom_halvings, 0);
    EXPECT_FALSE(run.state.view.guides_on);
}

TEST(ViewScreen, TheZoomedSpanHasItsOwnLevelScaleAndTheReadOutKeepsItsMeaning) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    HeadlessRun run = run_headless(loaded() + "+");
    const SampleTable& t = run.state.loaded.table;
    ASSERT_EQ(t.last_index, 200);
    ASSERT_EQ(t.cursor_index, 100);  // 11:00
    ASSERT_EQ(t.samples[10].level, 4.9f);
    ASSERT_EQ(t.samples[80].level, 3.0f);
    ASSERT_EQ(t.samples[120].level, 2.0f);
    ASSERT_EQ(t.samples[60].level, 1.0f);
    // Span 10:30 to 11:30 (600 px an hour); levels 1 to 3 with 0.1 margin:
    // 0.9 at y 286, 3.1 at y 176, 50 px a level unit.
    const Canvas& c = run.last_page();
    EXPECT_EQ(pixel_at(c, 30 + 180, 181), 7);  // 10:48, level 3: 176 + 0.1 * 50
    EXPECT_EQ(pixel_at(c, 30 + 420, 231), 7);  // 11:12, level 2: 176 + 1.1 * 50
    EXPECT_EQ(pixel_at(c, 30 + 60, 281), 7);   // 10:36, level 1: 176 + 2.1 * 50
    // 10:06 (level 4.9) lies outside the span and is not drawn.
    EXPECT_EQ(count_in_column(c, 30, 7), 1);  // only 10:30's point at level 1
    // The cursor at 11:00 (x 330): from 1 + 0.22 (y 270) up to the top; its
    // lower segment, from 0.78 down, lies under the span's bottom but for its
    // end on the bottom edge, as the plain cursor's upper one of a level 4.9.
    for (int y = 176; y <= 286; ++y) {
        int expected = y <= 270 || y == 286 ? 12 : y == 281 ? 7 : 0;
        EXPECT_EQ(pixel_at(c, 330, y), expected) << "y " << y;
    }
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 13, 1, 3), "3.1");  // the tick of column 4 stays
    EXPECT_EQ(cells_text(grid, 21, 1, 3), "0.9");
    EXPECT_EQ(grid.cells[13 - 1][0].colour, 7);
    EXPECT_EQ(cells_text(grid, 12, 47, 7), "1100   ");
    EXPECT_EQ(cells_text(grid, 12, 63, 5), "1.00 ");
}

TEST(ViewScreen, ZoomedTheSpanFollowsTheCursorAndTheArrowsKeepTheirSteps) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    // 10:30-11:30; left by 50 goes to 10:30 (inside), again to 10:00
    // (outside: the span moves to 10:00-11:00, held at the recording's start).
    HeadlessRun run = run_headless(loaded() + "+{left}{left}");
    EXPECT_EQ(run.state.loaded.table.cursor_index, 0);
    EXPECT_NEAR(run.state.view.span_first_h, 10.0, 1e-6);
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 12, 47, 4), "1000");
    // The scale of 10:00-11:00 holds the 4.9 of 10:06: levels 1 to 4.9 with
    // 0.195 below and above.
    EXPECT_EQ(cells_text(grid, 13, 1, 3), "5.1");
    EXPECT_EQ(cells_text(grid, 21, 1, 3), "0.8");
}

TEST(ViewScreen, GuidesDrawHourTicksTheirLabelsAndTheEventsMarks) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    const std::string event = loaded() + "gb1030\ne1110\np1045\n";
    HeadlessRun run = run_headless(event + "r3\n");
    const Canvas& c = page_after(run, event);
    // Two hours: long ticks (6 px) every hour, short ones (3 px) every 10 minutes.
    for (int y = 176; y <= 181; ++y) EXPECT_EQ(pixel_at(c, plain_x(10.0), y), 7) << y;
    for (int y = 281; y <= 286; ++y) EXPECT_EQ(pixel_at(c, plain_x(12.0), y), 7) << y;
    EXPECT_EQ(pixel_at(c, plain_x(10.0), 182), 0);
    for (int y = 176; y <= 178; ++y) EXPECT_EQ(pixel_at(c, plain_x(10 + 2 / 6.0), y), 7) << y;
    EXPECT_EQ(pixel_at(c, plain_x(10 + 2 / 6.0), 179), 0);
    for (int y = 284; y <= 286; ++y) EXPECT_EQ(pixel_at(c, plain_x(10 + 2 / 6.0), y), 7) << y;
    // Labels every 10 minutes, HHMM, centred under the tick in the rows under the
    // plot: "1100" is 15 px wide, so it starts at 330 - 7; its "1" has ink in its middle column.
    EXPECT_EQ(pixel_at(c, 324, 289), 7);
    EXPECT_EQ(pixel_at(c, 323, 289), 0);
    // The event's marks: solid at begin and end, dashed at the peak, in yellow.
    EXPECT_EQ(count_in_column(c, plain_x(10.5), 14), 111 - 1);      // 10:30's point shows
    EXPECT_EQ(count_in_column(c, plain_x(11 + 1 / 6.0), 14), 111);  // no sample at 11:10
    int peak_x = plain_x(10.75);
    EXPECT_EQ(pixel_at(c, peak_x, 176), 14);
    EXPECT_EQ(pixel_at(c, peak_x, 178), 14);
    EXPECT_EQ(pixel_at(c, peak_x, 179), 0);
    EXPECT_EQ(pixel_at(c, peak_x, 181), 14);
    // R writes the event: the marks go.
    const Canvas& written = run.last_page();
    EXPECT_EQ(count_in_column(written, plain_x(10.5), 14), 0);
    EXPECT_EQ(count_in_column(written, peak_x, 14), 0);
    EXPECT_EQ(pixel_at(written, plain_x(10.0), 176), 7);  // the guides stay
    EXPECT_NE(read_file_bytes("A12NXX.dat").find("40   141027  1030 1110 1045"), std::string::npos);
}

TEST(ViewScreen, TheFlaresOfASmallListWithTheirClasses) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    write_file_bytes("20141027events.txt", kSmallEventList);
    HeadlessRun run = run_headless(loaded() + "ga");
    const Canvas& c = page_after(run, loaded() + "g");
    // C5.0: bar on the top two rows from 10:12 to 10:30, dotted line at 10:20.
    int max_x = plain_x(10 + 20 / 60.0);
    EXPECT_EQ(pixel_at(c, plain_x(10.2), 176), 11);
    EXPECT_EQ(pixel_at(c, plain_x(10.5), 177), 11);
    EXPECT_EQ(pixel_at(c, plain_x(10.5) + 1, 177), 0);
    EXPECT_EQ(pixel_at(c, max_x, 200), 11);  // 176 + 3k
    EXPECT_EQ(pixel_at(c, max_x, 201), 0);
    // Its class above the plot: "C5.0" is 13 px wide, from max_x - 6; the C's top row is ".##".
    EXPECT_EQ(pixel_at(c, max_x - 6, 169), 0);
    EXPECT_EQ(pixel_at(c, max_x - 5, 169), 11);
    // M2.0 at 11:40; the B3.0 at 11:05 is left out until A.
    EXPECT_EQ(pixel_at(c, plain_x(11 + 40 / 60.0), 200), 11);
    EXPECT_EQ(count_in_column(c, plain_x(11 + 5 / 60.0), 11), 0);
    TextGrid grid = read_text_grid(c);
    EXPECT_EQ(
        row_text(grid, 24).rfind("20141027events.txt: 3 flares; 1 below class C left out  ", 0),
        0u);
    const Canvas& every = run.last_page();
    EXPECT_EQ(pixel_at(every, plain_x(11 + 5 / 60.0), 200), 11);
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 31), "Flares of every class are shown");
}

TEST(ViewScreen, TheFlareKeyGoesToEachShownFlaresMaxInTurn) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    write_file_bytes("20141027events.txt", kSmallEventList);
    // From 11:00: M2.0 (11:40), then round to C5.0 (10:20), then M2.0; with
    // every class the B3.0 (11:05) comes between.
    const std::string start = loaded();
    HeadlessRun run = run_headless(start + "xxxaxx");
    struct Step {
        const char* keys;
        int cursor;
        const char* message;
    };
    const Step steps[] = {
        {"x", 167, "Flare M2.0: begin 1130, max 1140, end 1150 (20141027events.txt)"},
        {"xx", 33, "Flare C5.0: begin 1012, max 1020, end 1030 (20141027events.txt)"},
        {"xxx", 167, "Flare M2.0: begin 1130, max 1140, end 1150 (20141027events.txt)"},
        {"xxxax", 33, "Flare C5.0: begin 1012, max 1020, end 1030 (20141027events.txt)"},
        {"xxxaxx", 108, "Flare B3.0: begin 1100, max 1105, end 1110 (20141027events.txt)"},
    };
    for (const Step& step : steps) {
        TextGrid grid = read_text_grid(page_after(run, start + step.keys));
        EXPECT_EQ(row_text(grid, 24).substr(0, std::strlen(step.message)), step.message);
        EXPECT_EQ(cells_text(grid, 12, 47, 4), step.cursor == 167  ? "1140"
                                               : step.cursor == 33 ? "1020"
                                                                   : "1105");
    }
    EXPECT_EQ(run.state.loaded.table.cursor_index, 108);
    // The guides were off: the plain cursor was moved, nothing else drawn.
    EXPECT_EQ(count_in_column(run.last_page(), plain_x(11 + 40 / 60.0), 11), 0);
}

TEST(ViewScreen, TheFlareKeySaysWhyItHasNowhereToGo) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    std::string list = kSmallEventList;
    write_file_bytes("20141027events.txt",
                     list.substr(0, list.find("0010")) +
                         list.substr(list.find("0020"), list.find("0030") - list.find("0020")));
    const std::string start = loaded();
    HeadlessRun run = run_headless(start + "xax");
    EXPECT_EQ(cells_text(read_text_grid(page_after(run, start + "x")), 24, 1, 66),
              "Only flares below class C fall within the recording (A shows them)");
    EXPECT_EQ(run.state.loaded.table.cursor_index, 108);  // with every class: B3.0 at 11:05
    write_file_bytes("day.txt", "0 1\r\n5 2\r\n");        // 00:00 to 05:00, before every flare
    run = run_headless(start + "x");
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 57),
              "No flare of 20141027events.txt falls within the recording");
}

TEST(ViewScreen, NoFlareListIsSaidOnRow24) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    HeadlessRun run = run_headless(loaded() + "g");
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 77),
              "No flare list for 2014-10-27 (20141027events.txt or goes-xrs-report_2014.txt)");
}

TEST(ViewScreen, AClickPutsTheCursorOnTheNearestSampleAndTheWheelStepsIt) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    const std::string start = loaded();
    // x 90 is 10:12 on the plain plot; x 10 lies left of the plot area.
    HeadlessRun run =
        run_headless(start + "{click:90,230}{click:10,230}{wheel:2}{wheel:-1}+{click:30,200}");
    struct Step {
        const char* keys;
        int cursor;
        const char* time;
    };
    const Step steps[] = {
        {"{click:90,230}", 20, "1012"},
        {"{click:90,230}{click:10,230}", 20, "1012"},
        {"{click:90,230}{click:10,230}{wheel:2}", 120, "1112"},
        {"{click:90,230}{click:10,230}{wheel:2}{wheel:-1}", 70, "1042"},
    };
    for (const Step& step : steps) {
        const Canvas& page = page_after(run, start + step.keys);
        EXPECT_EQ(cells_text(read_text_grid(page), 12, 47, 4), step.time) << step.keys;
        EXPECT_EQ(pixel_at(page, plain_x(10 + step.cursor * 0.01), 176), 12) << step.keys;
    }
    // Zoomed around 10:42 (10:12 to 11:12), x 30 is the span's first sample.
    EXPECT_EQ(run.state.loaded.table.cursor_index, 20);
    EXPECT_EQ(cells_text(run.last_grid(), 12, 47, 4), "1012");
}

TEST(ViewScreen, TheViewOutlastsTheHelpPagesAndANewLoad) {
    ScratchFolder folder;
    write_file_bytes("day.txt", two_hours());
    const std::string zoomed = loaded() + "+g";
    HeadlessRun run = run_headless(zoomed + "h{right}?k" + "nday.txt\n");
    const Canvas& before = page_after(run, zoomed);
    for (std::string_view keys : {"h{right}", "h{right}?k"}) {
        const Canvas& after = page_after(run, zoomed + std::string(keys));
        for (int y = 0; y < 23 * 14; ++y)  // row 24's message went with the help page
            for (int x = 0; x < kPageWidth_px; ++x)
                ASSERT_EQ(pixel_at(after, x, y), pixel_at(before, x, y))
                    << keys << " " << x << "," << y;
    }
    EXPECT_EQ(run.state.view.zoom_halvings, 1);
    EXPECT_TRUE(run.state.view.guides_on);
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 13, 1, 3), "3.1");       // the new load is zoomed too
    EXPECT_EQ(pixel_at(run.last_page(), 130, 176), 7);  // the tick of 10:40 on 10:30-11:30
}

TEST(ViewScreen, TheSecondHelpPageListsTheKeysAndLeadsToTheFirst) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(std::string(kStartUp) + "?h{left}");
    TextGrid two = read_text_grid(page_after(run, std::string(kStartUp) + "?"));
    EXPECT_EQ(cells_text(two, 2, 5, 56),
              "* Keys for a Closer Look at the Plot (? Shows This Page)");
    EXPECT_EQ(cells_text(two, 4, 5, 10), "  +      N");
    EXPECT_EQ(cells_text(two, 22, 5, 56),
              "* Hit H for the First Help Page, Any Other Key to Return");
    TextGrid one = read_text_grid(page_after(run, std::string(kStartUp) + "?h"));
    EXPECT_EQ(cells_text(one, 22, 5, 23), "* Hit Any Key to Return");
    TextGrid back = run.last_grid();
    EXPECT_EQ(cells_text(back, 2, 12, 14), "**************");
    EXPECT_EQ(cells_text(back, 4, 27, 3), "A12");
    EXPECT_EQ(cells_text(back, 4, 61, 4), "2014");
}

TEST(ViewScreen, APictureOfTheScreenNextToTheRecording) {
    ScratchFolder folder;
    std::filesystem::create_directory("rec");
    write_file_bytes("rec/day.txt", two_hours());
    const std::string start = loaded("rec/day.txt") + "+";
    HeadlessRun run = run_headless(start + "ii");
    const Canvas& shown = page_after(run, start);
    std::optional<PictureRead> picture = read_palette_png("rec/day_20141027.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 640);
    ASSERT_EQ(picture->height_px, 480);
    // Each picture row is the page row under its middle, as the window scales it.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(picture->pixels[static_cast<std::size_t>(y * 640 + x)],
                      pixel_at(shown, x, (2 * y + 1) * 350 / 960))
                << x << "," << y;
    EXPECT_EQ(cells_text(read_text_grid(page_after(run, start + "i")), 24, 1, 40),
              "Picture saved as rec/day_20141027.png   ");
    EXPECT_TRUE(std::filesystem::exists("rec/day_20141027-2.png"));
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 40), "Picture saved as rec/day_20141027-2.png ");
}

TEST(ViewScreen, APictureThatCannotBeWrittenIsSaidOnRow24) {
    ScratchFolder folder;
    std::filesystem::create_directory("rec");
    write_file_bytes("rec/day.txt", two_hours());
    const std::string start = loaded("rec/day.txt");
    // The folder goes after the load: the picture has nowhere to go.
    HeadlessRun run = run_headless(start + "i", [&](std::size_t index) {
        if (index == script_keys(start).size()) std::filesystem::remove_all("rec");
    });
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 68),
              "Picture not saved as rec/day_20141027.png: No such file or directory");
}

// A link planted beside the recording under the picture's name, leading to a
// file that does not exist: the picture key neither makes that file nor
// writes through the link, and takes the next free name.
TEST(ViewScreen, ThePictureKeyNeverFollowsALinkBesideTheRecording) {
    ScratchFolder folder;
    std::filesystem::create_directory("rec");
    std::filesystem::create_directory("elsewhere");
    write_file_bytes("rec/day.txt", two_hours());
    std::filesystem::create_symlink("../elsewhere/planted.png", "rec/day_20141027.png");
    HeadlessRun run = run_headless(loaded("rec/day.txt") + "i");
    EXPECT_EQ(cells_text(run.last_grid(), 24, 1, 40), "Picture saved as rec/day_20141027-2.png ");
    EXPECT_FALSE(std::filesystem::exists("elsewhere/planted.png"));
    EXPECT_TRUE(std::filesystem::is_symlink("rec/day_20141027.png"));
    EXPECT_TRUE(read_palette_png("rec/day_20141027-2.png"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("rec"))
        files += !entry.is_directory();
    EXPECT_EQ(files, 3u);  // the recording, the link and the picture: no temporary file left
}

}  // namespace
