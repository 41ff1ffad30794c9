// Several days of a path at once on the headless page: the quiet-day curve
// laid over the day while the guides are on, and the keys of the next and
// previous day, on small folders of dated recordings made here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/batch_picture.h"
#include "app/options.h"
#include "headless/text_grid.h"
#include "plot/overlay_curve.h"
#include "plot/stacked_paths.h"
#include "session/date_paths.h"
#include "session/sunlit_flares.h"
#include "test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The quiet shape of the synthetic path: a daytime bow over a night level.
double quiet_level(double hours) {
    return 100.0 + 60.0 * std::sin(kPi * hours / 24.0);
}

// One day of a station in the key-value format, a sample a minute, the
// receiver in Tunisia; `bump` doubles the level from 13:00 to 14:00, and a
// `jump` multiplies it from 18:00 on (a receiver's gain changed).
std::string dated_day(const std::string& station, const std::string& date, bool bump = false,
                      double jump = 1.0) {
    std::string text = "# Longitude = 10.14\n# Latitude = 36.83\n# UTC_StartTime = " + date +
                       " 00:00:00\n# LogInterval = 60\n# StationID = " + station +
                       "\n# Frequency = 24000\n";
    for (int minute = 0; minute < 1440; ++minute) {
        double hours = minute / 60.0;
        double level = quiet_level(hours) * (bump && hours >= 13.0 && hours < 14.0 ? 2.0 : 1.0) *
                       (hours >= 18.0 ? jump : 1.0);
        char line[64];
        std::snprintf(line, sizeof line, "%s %02d:%02d:00, %.3f\n", date.c_str(), minute / 60,
                      minute % 60, level);
        text += line;
    }
    return text;
}

// An M2.0 flare at 13:00-13:30 on 2014-10-20, when the NAA-Tunisia path is sunlit.
constexpr char kStrongFlareList[] =
    ":Product: 20141020events.txt\n"
    ":Date: 2014 10 20\n"
    "#Event    Begin    Max       End  Obs  Q  Type  Loc/Frq   Particulars       Reg#\n"
    "\n"
    "0010       1300   1310      1330  G15  5   XRA  1-8A      M2.0    1.0E-02   2192\n";

// Row 24 without the blanks after its text.
std::string row_24(const Canvas& page) {
    std::string row = read_text_row(page, 24);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

const Canvas& page_after(const HeadlessRun& run, std::string_view prefix) {
    return run.pages.at(script_keys(prefix).size());
}

// Pixel x of an hour and y of a level on the plain 0-5 plot of a day.
int plot_x(double hours) {
    return static_cast<int>(std::nearbyint(30 + hours / 24.0 * 600.0));
}

// The rows of the plot area's column that hold the colour, top first.
std::vector<int> rows_of(const Canvas& page, int x, int colour) {
    std::vector<int> rows;
    for (int y = 176; y <= 286; ++y)
        if (pixel_at(page, x, y) == colour) rows.push_back(y);
    return rows;
}

// Four quiet days of NAA around the loaded 2014-10-22 (one of them with a
// listed flare, one with a level jump of 6 dB at 18:00), a GBZ day and a
// file that is no recording; names that say nothing.
void write_quiet_folder() {
    write_file_bytes("a.txt", dated_day("NAA", "2014-10-18", false, 4.0));
    write_file_bytes("b.txt", dated_day("NAA", "2014-10-19"));
    write_file_bytes("c.txt", dated_day("NAA", "2014-10-20"));
    write_file_bytes("d.txt", dated_day("NAA", "2014-10-21"));
    write_file_bytes("loaded.txt", dated_day("NAA", "2014-10-22", true));
    write_file_bytes("e.txt", dated_day("GBZ", "2014-10-19", true));
    write_file_bytes("notes.txt", "not a recording\n");
    write_file_bytes("20141020events.txt", kStrongFlareList);
}

TEST(QuietDayScreen, TheGuidesLayTheCurveOfTheQuietDaysUnderTheDayAndRowTwentyFourNamesThem) {
    ScratchFolder folder;
    write_quiet_folder();
    const std::string before = std::string(kDefaultStartUp) + "nloaded.txt\n";
    HeadlessRun run = run_headless(before + "gg");
    const Canvas& guided = page_after(run, before + "g");
    // The flare day gives all but its flare's minutes (13:00 to 13:30 and an
    // hour of its SID after): the row's 80 columns count them, standard
    // error names the day.
    EXPECT_EQ(row_24(guided),
              "Quiet-day curve: 4 of 4 days, 2014-10-18 ... 2014-10-21; 90 minutes left out.");
    // Outside the bump the centre lies on the day's own trace, which is
    // drawn over it: what shows of it is within a pixel or two of the trace.
    for (double hours : {3.0, 9.0, 20.0}) {
        std::vector<int> trace = rows_of(guided, plot_x(hours), 7);
        ASSERT_FALSE(trace.empty()) << hours;
        for (int y : rows_of(guided, plot_x(hours), kOverlayCentreColour)) {
            EXPECT_GE(y, trace.front() - 2) << hours;
            EXPECT_LE(y, trace.back() + 2) << hours;
        }
    }
    // In the bump the day stands far above the curve, which shows there.
    std::vector<int> trace = rows_of(guided, plot_x(13.5), 7);
    std::vector<int> centre = rows_of(guided, plot_x(13.5), kOverlayCentreColour);
    ASSERT_FALSE(trace.empty());
    ASSERT_FALSE(centre.empty());
    EXPECT_GT(centre.front() - trace.front(), 20);
    // The quiet days agree: the band is the centre's own width.
    EXPECT_TRUE(rows_of(guided, plot_x(9.0), kOverlayBandColour).size() <= 2);
    // Off again: the plain page, pixel for pixel, but row 24.
    const Canvas& plain = page_after(run, before);
    const Canvas& again = page_after(run, before + "gg");
    for (int y = 0; y < 23 * 14; ++y)
        for (int x = 0; x < kPageWidth_px; ++x)
            ASSERT_EQ(pixel_at(again, x, y), pixel_at(plain, x, y)) << x << "," << y;
}

TEST(QuietDayScreen, AWiderSpanOrNoOtherDaysSayWhyThereIsNoCurve) {
    ScratchFolder folder;
    write_file_bytes("loaded.txt", dated_day("NAA", "2014-10-22", true));
    write_file_bytes("far.txt", dated_day("NAA", "2014-11-10"));
    const std::string before = std::string(kDefaultStartUp) + "nloaded.txt\n";
    HeadlessRun run = run_headless(before + "g");
    EXPECT_EQ(row_24(run.last_page()), "Quiet-day curve: none, no other day of NAA within 7 days.");
    EXPECT_TRUE(rows_of(run.last_page(), plot_x(9.0), kOverlayCentreColour).empty());
}

TEST(QuietDayBatch, ThePictureWithGuidesNamesTheDaysOnStandardError) {
    ScratchFolder folder;
    write_quiet_folder();
    Options options;
    options.action = Action::write_picture;
    options.picture_path = "out.png";
    options.recording_name = "loaded.txt";
    options.guides_on = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Quiet-day curve: 4 of 4 days, 2014-10-18 … 2014-10-21; minutes of "
                        "flares and disturbances left out: 10-20 90."),
              std::string::npos)
        << said;
    options.quiet_span_days = 2;  // 10-20 and 10-21 only
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), 0);
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Quiet-day curve: none"), std::string::npos) << said;
}

// The hours a day's listed flares take from the curve: those of class C and
// above that touch the path's sunlit hours, each to an hour after its end,
// from a CSV list beside the recording or the list named.
TEST(QuietDayFlares, TheSunlitFlaresOfTheListTakeTheirHoursAndAnHourAfter) {
    ScratchFolder folder;
    write_file_bytes("period_flares.csv",
                     "date,start,max,end,class\n"
                     "20141020,0130,0140,0150,X1.0\n"    // night on the path
                     "20141020,1200,1210,1230,C2.0\n"    // by day
                     "20141020,1300,1305,1310,B9.0\n"    // below class C
                     "20141020,1610,1620,////,M1.0\n"    // its end not known: after its max
                     "20141021,1200,1210,1230,X9.0\n");  // another day
    PathEnds ends{GeoPoint{44.6464, -67.2811}, GeoPoint{36.83, 10.14}};  // NAA to Tunisia
    std::vector<HourInterval> hours = sunlit_flare_hours({2014, 10, 20}, ends, {"."});
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_DOUBLE_EQ(hours[0].begin_h, 12.0);
    EXPECT_DOUBLE_EQ(hours[0].end_h, 13.5);
    EXPECT_DOUBLE_EQ(hours[1].begin_h, 16 + 10 / 60.0);
    EXPECT_DOUBLE_EQ(hours[1].end_h, 17 + 20 / 60.0);
    // Of an unknown path the whole day counts as sunlit: the night's X1.0 too.
    EXPECT_EQ(sunlit_flare_hours({2014, 10, 20}, PathEnds{}, {"."}).size(), 3u);
    // A list named elsewhere is read instead of the folder's.
    std::filesystem::create_directory("lists");
    write_file_bytes("lists/mine.txt", "date,start,max,end,class\n20141020,1400,1410,1420,M2.0\n");
    std::vector<HourInterval> named =
        sunlit_flare_hours({2014, 10, 20}, ends, {"."}, "lists/mine.txt");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_DOUBLE_EQ(named[0].begin_h, 14.0);
}

// A folder of NAA days with 10-22 missing, a GBZ day on that date, and names
// in no order of date.
void write_days_folder() {
    write_file_bytes("x.txt", dated_day("NAA", "2014-10-20"));
    write_file_bytes("m.txt", dated_day("NAA", "2014-10-21"));
    write_file_bytes("a.txt", dated_day("NAA", "2014-10-23"));
    write_file_bytes("g.txt", dated_day("GBZ", "2014-10-22"));
}

TEST(DayKeys, TheNextAndPreviousDayOfTheStationLoadAsNWithTheirNamesWould) {
    ScratchFolder folder;
    write_days_folder();
    const std::string start = std::string(kDefaultStartUp) + "nm.txt\n";
    HeadlessRun run = run_headless(start + "][[[");
    HeadlessRun typed = run_headless(start + "na.txt\n");
    // ] from 10-21 skips the missing day (and the other station's) to 10-23,
    // and the page is the one N with that name leaves.
    const Canvas& next = page_after(run, start + "]");
    for (int y = 0; y < kPageHeight_px; ++y)
        for (int x = 0; x < kPageWidth_px; ++x)
            ASSERT_EQ(pixel_at(next, x, y), pixel_at(typed.last_page(), x, y)) << x << "," << y;
    // [ twice goes back to 10-21 and 10-20; a third finds none before it.
    EXPECT_EQ(cells_text(read_text_grid(page_after(run, start + "][")), 8, 18, 5), "m.txt");
    EXPECT_EQ(cells_text(read_text_grid(page_after(run, start + "][[")), 8, 18, 5), "x.txt");
    EXPECT_EQ(cells_text(read_text_grid(run.last_page()), 8, 18, 5), "x.txt");
    EXPECT_EQ(row_24(run.last_page()),
              "No earlier recording of NAA than 2014-10-20 in this folder");
    EXPECT_EQ(run.state.form.day, "20");
}

TEST(DayKeys, ARecordingInAnotherFolderStepsWithinThatFolder) {
    ScratchFolder folder;
    std::filesystem::create_directory("sub");
    write_file_bytes("sub/m.txt", dated_day("NAA", "2014-10-21"));
    write_file_bytes("sub/a.txt", dated_day("NAA", "2014-10-23"));
    write_file_bytes("here.txt", dated_day("NAA", "2014-10-22"));  // not in that folder
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "nsub/m.txt\n]");
    EXPECT_EQ(run.state.form.data_file_name, "sub/a.txt");
    EXPECT_EQ(run.state.form.day, "23");
}

TEST(DayKeys, WithNothingLoadedOrAtTheLastDayRowTwentyFourSaysSo) {
    ScratchFolder folder;
    write_days_folder();
    HeadlessRun none = run_headless(std::string(kDefaultStartUp) + "]");
    EXPECT_EQ(row_24(none.last_page()), "No recording is loaded: N loads one");
    HeadlessRun last = run_headless(std::string(kDefaultStartUp) + "na.txt\n]");
    EXPECT_EQ(row_24(last.last_page()), "No later recording of NAA than 2014-10-23 in this folder");
    EXPECT_EQ(cells_text(read_text_grid(last.last_page()), 8, 18, 5), "a.txt");
}

}  // namespace

namespace {

// Three stations of 2014-10-22 and one of another day, in a folder.
void write_paths_folder() {
    write_file_bytes("b.txt", dated_day("NAA", "2014-10-22", true));
    write_file_bytes("c.txt", dated_day("GBZ", "2014-10-22"));
    write_file_bytes("a.txt", dated_day("DHO", "2014-10-22"));
    write_file_bytes("d.txt", dated_day("NSY", "2014-10-23"));
}

int pixels_in(const Canvas& page, const PixelRect& rect, int colour) {
    int count = 0;
    for (int y = rect.y1; y <= rect.y2; ++y)
        for (int x = rect.x1; x <= rect.x2; ++x) count += pixel_at(page, x, y) == colour;
    return count;
}

// The cells of the label at a band's middle row, columns 1 to 3.
PixelRect label_cells(const PixelRect& band) {
    int row = (band.y1 + band.y2) / 2 / kCellHeight_px;
    return {0, row * kCellHeight_px, 3 * kCellWidth_px - 1, row * kCellHeight_px + 13};
}

TEST(StackedPaths, ThePathsOfTheDateAreStackedLabelledAndTheLoadedOneHighlighted) {
    ScratchFolder folder;
    write_paths_folder();
    const std::string before = std::string(kDefaultStartUp) + "nb.txt\n";
    HeadlessRun run = run_headless(before + "w");
    const Canvas& page = run.last_page();
    EXPECT_EQ(row_24(page).substr(0, 12), "Cursor 11:59");
    std::string title = read_text_row(page, 1);
    EXPECT_EQ(title.substr(0, title.find_last_not_of(' ') + 1), "Paths of 2014-10-22 (3 paths)");
    TextGrid grid = read_text_grid(page);
    const char* stations[] = {"NAA", "DHO", "GBZ"};  // the loaded one first, then by station
    for (int i = 0; i < 3; ++i) {
        PixelRect band = stacked_band(i, 3);
        int row = (band.y1 + band.y2) / 2 / kCellHeight_px + 1;
        EXPECT_EQ(cells_text(grid, row, 1, 3), stations[i]) << i;
        bool loaded = i == 0;
        int label_colour = loaded ? kStackedHighlightColour : kStackedTraceColour;
        EXPECT_GT(pixels_in(page, label_cells(band), label_colour), 10) << i;
        EXPECT_EQ(pixels_in(page, label_cells(band),
                            loaded ? kStackedTraceColour : kStackedHighlightColour),
                  0)
            << i;
        // The frame and the trace's colour tell the loaded path.
        int frame = pixel_at(page, band.x1 - 1, (band.y1 + band.y2) / 2);
        EXPECT_EQ(frame, loaded ? kStackedHighlightColour : kStackedFrameColour) << i;
        int trace_colour = loaded ? kStackedLoadedTraceColour : kStackedTraceColour;
        EXPECT_GT(pixels_in(page, band, trace_colour), 500) << i;
        // Each path on its own scale: the quiet bow spans most of the band.
        PixelRect top_half{band.x1, band.y1, band.x2, (band.y1 + band.y2) / 2};
        EXPECT_GT(pixels_in(page, top_half, trace_colour), 20) << i;
        // The cursor's time crosses every band.
        int cursor_x = kStackedTraces_x1 + (kStackedTraces_x2 - kStackedTraces_x1) / 2;
        EXPECT_GT(
            pixels_in(page, {cursor_x - 1, band.y1, cursor_x + 1, band.y2}, kStackedCursorColour),
            (band.y2 - band.y1) / 2)
            << i;
    }
}

TEST(StackedPaths, TheArrowsMoveTheSharedCursorAndWReturnsToTheMainScreenAsItWouldBe) {
    ScratchFolder folder;
    write_paths_folder();
    const std::string before = std::string(kDefaultStartUp) + "nb.txt\n";
    HeadlessRun paged = run_headless(before + "w{right}{right}w");
    HeadlessRun direct = run_headless(before + "{right}{right}");
    EXPECT_EQ(paged.state.loaded.table.cursor_index, direct.state.loaded.table.cursor_index);
    EXPECT_NE(paged.state.loaded.table.cursor_index,
              run_headless(before).state.loaded.table.cursor_index);
    for (int y = 0; y < kPageHeight_px; ++y)
        for (int x = 0; x < kPageWidth_px; ++x)
            ASSERT_EQ(pixel_at(paged.last_page(), x, y), pixel_at(direct.last_page(), x, y))
                << x << "," << y;
    // On the page the footer says the moved time.
    EXPECT_NE(row_24(page_after(paged, before + "w{right}")),
              row_24(page_after(paged, before + "w")));
}

}  // namespace

namespace {

TEST(StackedPaths, TheOtherSeriesOfAFileOfSeveralArePathsOfTheDateToo) {
    ScratchFolder folder;
    std::string text =
        "# UTC_StartTime = 2014-10-22 00:00:00\n# LogInterval = 60\n# Stations = NAA,NLK\n";
    for (int minute = 0; minute < 1440; ++minute) {
        char line[64];
        std::snprintf(line, sizeof line, "2014-10-22 %02d:%02d:00, %d, %d\n", minute / 60,
                      minute % 60, 100 + minute % 7, 50 + minute % 5);
        text += line;
    }
    write_file_bytes("both.txt", text);
    write_file_bytes("g.txt", dated_day("GBZ", "2014-10-22"));
    write_file_bytes("n.txt", dated_day("NLK", "2014-10-22"));  // NLK again: taken once
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "nboth.txt\n");
    DatePaths paths = gather_date_paths(run.state);
    ASSERT_TRUE(paths.dated);
    ASSERT_EQ(paths.paths.size(), 3u);
    EXPECT_EQ(paths.paths[0].station, "NAA");
    EXPECT_TRUE(paths.paths[0].loaded);
    EXPECT_EQ(paths.paths[1].station, "GBZ");
    EXPECT_EQ(paths.paths[2].station, "NLK");
    // NLK is the file's second series (levels 50 to 54), read from both.txt,
    // the first file by name to hold it.
    for (const Sample& sample : paths.paths[2].samples) {
        ASSERT_GE(sample.level, 50.0f);
        ASSERT_LE(sample.level, 54.0f);
    }
}

}  // namespace
