// The Sun on the plot: the X-ray strip's pixels and place, the path's night
// shaded, the logarithmic level scale and its labels, the keys L and U, the
// batch lines on a shared day, and the plain page left exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/batch_picture.h"
#include "gzip_file.h"
#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "plot/daylight_shading.h"
#include "plot/level_scale.h"
#include "plot/plot_geometry.h"
#include "plot/plot_renderer.h"
#include "plot/xray_strip.h"
#include "screen/main_screen.h"
#include "session/level_scale_operation.h"
#include "session/load_operation.h"
#include "test_support.h"

namespace {

constexpr int kFluxColour = 14, kClassLineColour = 8, kShadeColour = 1, kTraceColour = 7;

// A day of 1441 samples, one a minute from 00:00 to 24:00, level 1.
SampleTable flat_day() {
    SampleTable table;
    for (int i = 0; i <= 1440; ++i)
        table.samples[static_cast<std::size_t>(i)] = {static_cast<float>(i / 60.0), 1.0f};
    table.last_index = 1440;
    table.cursor_index = 720;
    return table;
}

// A 5-minute flux at C1 with an X1 flare from 12:00 to 12:30.
struct Flux {
    std::vector<double> time_h, long_Wm2;
    FluxSeries series() const { return {time_h, long_Wm2}; }
};
Flux c1_day_with_x1_flare() {
    Flux flux;
    for (int i = 0; i < 288; ++i) {
        double hour = i / 12.0;
        flux.time_h.push_back(hour);
        flux.long_Wm2.push_back(hour >= 12.0 && hour <= 12.5 ? 1e-4 : 1e-6);
    }
    return flux;
}

int x_of_hour(TimeRange span, double hour) {
    return static_cast<int>(
        std::lround(kPlotArea.x1 + (hour - span.first_h) / (span.last_h - span.first_h) *
                                       (kPlotArea.x2 - kPlotArea.x1)));
}

// The rows of one colour in a column of the plot area.
std::vector<int> rows_of(const Canvas& canvas, int x, int colour) {
    std::vector<int> rows;
    for (int y = kPlotArea.y1; y <= kPlotArea.y2; ++y)
        if (pixel_at(canvas, x, y) == colour) rows.push_back(y);
    return rows;
}

struct Drawn {
    HeadlessBackend backend{{}};
    Display display{backend};
    Drawn() { draw_main_screen(display); }
};

TEST(SunPlot, TheStripLiesInTheTopQuarterOnTheTracesTimeAxisZoomIncluded) {
    SampleTable table = flat_day();
    Flux flux = c1_day_with_x1_flare();
    PixelRect strip = xray_strip_rect();
    ASSERT_LE((strip.y2 - strip.y1 + 1) * 4, kPlotArea.y2 - kPlotArea.y1 + 1);
    for (int halvings : {0, 2}) {
        PlotView view;
        view.guides_on = true;
        view.zoom_halvings = static_cast<int16_t>(halvings);
        view.span_first_h = 9.0;
        Drawn drawn;
        render_plot(drawn.display,
                    PlotScene{table, view, {}, nullptr, {xray_strip_layer(flux.series())}});
        const Canvas& page = drawn.display.canvas;
        for (int y = 0; y < kPageHeight_px; ++y)
            for (int x = 0; x < kPageWidth_px; ++x)
                if (pixel_at(page, x, y) == kFluxColour) {
                    ASSERT_GE(y, strip.y1) << x;
                    ASSERT_LE(y, strip.y2) << x;
                }
        TimeRange span = *shown_time_range(table, view);
        // C1 by 10:00, X1 at 12:15, where the trace's hours put them.
        EXPECT_EQ(rows_of(page, x_of_hour(span, 10.0), kFluxColour),
                  std::vector<int>{strip_row_of_flux(1e-6)})
            << halvings;
        EXPECT_EQ(rows_of(page, x_of_hour(span, 12.25), kFluxColour),
                  std::vector<int>{strip_row_of_flux(1e-4)})
            << halvings;
    }
}

TEST(SunPlot, TheStripMarksTheClassLevelsAThroughX) {
    // Class rows a decade apart, A1 at the strip's foot, X10 at its top.
    EXPECT_EQ(strip_row_of_flux(1e-8), xray_strip_rect().y2);
    EXPECT_EQ(strip_row_of_flux(1e-3), xray_strip_rect().y1);
    EXPECT_EQ(strip_row_of_flux(1e-10), xray_strip_rect().y2);  // clamped
    EXPECT_EQ(strip_row_of_flux(std::nan("")), xray_strip_rect().y2);
    for (double decade : {1e-7, 1e-6, 1e-5})
        EXPECT_GE(strip_row_of_flux(decade) - strip_row_of_flux(decade * 10), 5);
    SampleTable table = flat_day();
    Flux none;  // no value: the marks alone
    PlotView view;
    view.guides_on = true;
    Drawn drawn;
    render_plot(drawn.display,
                PlotScene{table, view, {}, nullptr, {xray_strip_layer(none.series())}});
    const Canvas& page = drawn.display.canvas;
    for (double level : {1e-7, 1e-6, 1e-5, 1e-4}) {
        int row = strip_row_of_flux(level);
        int dots = 0;
        for (int x = kPlotArea.x1; x < kPlotArea.x1 + 200; ++x)
            dots += pixel_at(page, x, row) == kClassLineColour;
        EXPECT_EQ(dots, 100) << level;  // one pixel in two
    }
    // The five letters in the strip at its right end.
    int letter_pixels = 0;
    for (int y = xray_strip_rect().y1; y <= xray_strip_rect().y2; ++y)
        for (int x = kPlotArea.x2 - 6; x <= kPlotArea.x2; ++x)
            letter_pixels += pixel_at(page, x, y) == 6;
    EXPECT_GE(letter_pixels, 5 * 5);
}

TEST(SunPlot, TheNightIsShadedDenserThanTwilightAndTheSunlitPathNotAtAll) {
    PathDaylight daylight;
    daylight.whole_path = {{8.0, 16.0}};
    daylight.transmitter_end = {{6.0, 17.0}};
    daylight.receiver_end = {{7.0, 18.0}};
    struct Case {
        double hour;
        PathLight light;
    };
    for (Case c :
         {Case{12.0, PathLight::whole_path}, Case{6.5, PathLight::one_end},
          Case{17.5, PathLight::one_end}, Case{3.0, PathLight::dark}, Case{20.0, PathLight::dark},
          Case{27.0, PathLight::dark}, Case{-12.0, PathLight::whole_path}})
        EXPECT_EQ(path_light_at(daylight, c.hour), c.light) << c.hour;
    SampleTable table = flat_day();
    PlotView view;
    view.guides_on = true;
    Drawn drawn;
    render_plot(drawn.display, PlotScene{table, view, {}, nullptr, {daylight_layer(daylight)}});
    TimeRange span = *shown_time_range(table, view);
    auto shade_around = [&](double hour) {
        int x0 = x_of_hour(span, hour), count = 0;
        for (int x = x0 - 4; x < x0 + 4; ++x)
            count += static_cast<int>(rows_of(drawn.display.canvas, x, kShadeColour).size());
        return count;
    };
    EXPECT_EQ(shade_around(12.0), 0);
    EXPECT_GT(shade_around(6.5), 0);
    EXPECT_GT(shade_around(3.0), 2 * shade_around(6.5));
    // The trace stays on top of the shading.
    EXPECT_FALSE(rows_of(drawn.display.canvas, x_of_hour(span, 3.0), kTraceColour).empty());
}

TEST(SunPlot, ScaleValuesHaveTheDigitsAskedForWithoutALeadingZero) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    for (Case c : {Case{0.0147, 3, ".0147"}, Case{150.0, 3, "150"}, Case{-23.4, 3, "-23.4"},
                   Case{20000.0, 2, "20000"}, Case{0.5, 1, ".5"}, Case{-0.25, 2, "-.25"},
                   Case{4.9, 2, "4.9"}, Case{0.0, 2, "0"}, Case{1.0, 1, "1"}})
        EXPECT_EQ(scale_value_text(c.value, c.digits), c.text) << c.value;
}

// The NAA day's shape: 60-150 by day against 20,000 at night, scaled as
// the load scales them (20,000 is 4.9).
SampleTable naa_like_day() {
    SampleTable table;
    for (int i = 0; i <= 1440; ++i) {
        double hour = i / 60.0;
        double raw = hour > 7 && hour < 17 ? 60 + 90 * std::sin((hour - 7) / 10 * 3.14159) : 20000;
        table.samples[static_cast<std::size_t>(i)] = {static_cast<float>(hour),
                                                      static_cast<float>(raw * 4.9 / 20000)};
    }
    table.last_index = 1440;
    table.cursor_index = 720;
    return table;
}

double parsed(const std::string& text) {
    return std::stod(text[0] == '.'                     ? "0" + text
                     : text[0] == '-' && text[1] == '.' ? "-0" + text.substr(1)
                                                        : text);
}

TEST(SunPlot, TheLogScaleLabelsTheDecadesAndEdgesWithTheDigitsTheSpanNeeds) {
    SampleTable table = naa_like_day();
    TimeRange whole{0.0, 24.0};
    std::optional<LevelRange> range = scaled_level_range(table, whole, LevelScale::logarithmic);
    ASSERT_TRUE(range);
    std::vector<ScaleLabel> labels = scale_labels(LevelScale::logarithmic, *range, 111);
    ASSERT_GE(labels.size(), 4u);
    std::vector<std::string> texts;
    for (const ScaleLabel& label : labels) texts.push_back(label.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), ".1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
    // The daytime span alone (10:00-14:00): edges that differ, each within
    // 3 % of the level it stands for.
    std::optional<LevelRange> day =
        scaled_level_range(table, {10.0, 14.0}, LevelScale::logarithmic);
    ASSERT_TRUE(day);
    std::vector<ScaleLabel> edges = scale_labels(LevelScale::logarithmic, *day, 111);
    ASSERT_GE(edges.size(), 2u);
    EXPECT_NE(edges[0].text, edges[1].text);
    for (int i = 0; i < 2; ++i) {
        double level =
            level_at_height(LevelScale::logarithmic, edges[static_cast<std::size_t>(i)].height);
        EXPECT_NEAR(parsed(edges[static_cast<std::size_t>(i)].text), level, 0.03 * level)
            << edges[static_cast<std::size_t>(i)].text;
    }
    // Labels keep their distance from one another.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_GE(
                std::fabs(labels[i].height - labels[j].height) / (range->top - range->bottom) * 110,
                kScaleLabelGap_px - 1);
    // dB: round steps in whole dB, none crowding an edge.
    std::vector<std::string> db_texts;
    for (const ScaleLabel& label : scale_labels(LevelScale::decibel, {-42.0, 2.0}, 111))
        db_texts.push_back(label.text);
    EXPECT_EQ(db_texts, (std::vector<std::string>{"2.0", "-42", "-30", "-20", "-10"}));
    // A level at or below zero has no height; dB is 0 at the day's largest.
    EXPECT_FALSE(scaled_level(LevelScale::logarithmic, 0.0));
    EXPECT_FALSE(scaled_level(LevelScale::decibel, -1.0));
    EXPECT_DOUBLE_EQ(*scaled_level(LevelScale::decibel, kLargestLoadedLevel), 0.0);
    EXPECT_NEAR(*scaled_level(LevelScale::decibel, kLargestLoadedLevel / 100), -20.0, 1e-9);
}

TEST(SunPlot, OnTheLogScaleTheDaytimeTraceRisesOffTheFoot) {
    SampleTable table = naa_like_day();
    int noon_x = x_of_hour({0.0, 24.0}, 12.0);
    int lowest_trace_row[2] = {};
    for (LevelScale scale : {LevelScale::linear, LevelScale::logarithmic}) {
        PlotView view;
        view.guides_on = false;  // the hour ticks stand in the same column
        view.level_scale = scale;
        Drawn drawn;
        render_plot(drawn.display, PlotScene{table, view, {}, nullptr, {}});
        std::vector<int> rows = rows_of(drawn.display.canvas, noon_x, kTraceColour);
        ASSERT_FALSE(rows.empty());
        lowest_trace_row[scale == LevelScale::linear ? 0 : 1] = rows.front();
        if (scale == LevelScale::logarithmic) {
            EXPECT_EQ(cells_text(read_text_grid(drawn.display.canvas), 13, 1, 3), "log");
        }
    }
    EXPECT_GE(lowest_trace_row[0], kPlotArea.y2 - 1);   // flat at the foot, linear
    EXPECT_LE(lowest_trace_row[1], kPlotArea.y2 - 15);  // a fifth up it, logarithmic
}

// The shared NAA day of 2014-10-27 with its 5-minute flux beside it.
void write_shared_day(bool with_flux) {
    write_file_bytes(
        "day.txt", read_gzip_bytes(test_data("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz")));
    if (with_flux)
        write_file_bytes("20141027_Gp_xr_5m.txt",
                         read_gzip_bytes(test_data("20141027_Gp_xr_5m.txt.gz")));
}

Options shared_day_picture() {
    Options options;
    options.action = Action::write_picture;
    options.recording_name = "day.txt";
    options.picture_path = "day.png";
    options.picture_shape = PictureShape::page;
    return options;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SunPlot, TheBatchXrayLinesOnASharedDay) {
    ScratchFolder folder;
    write_shared_day(true);
    Options options = shared_day_picture();
    options.guides_on = options.xray = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::vector<std::string> said = lines_of(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(has_line(said,
                         "sid-analysis: day.txt: X-ray flux: GOES-15, 5-minute, 288 values, "
                         "largest X2.0 at 1445."));
    const std::regex sunlit(
        "sid-analysis: day\\.txt: Path NAA\u2013receiver sunlit "
        "\\d\\d:\\d\\d\u2013\\d\\d:\\d\\d UT\\.");
    const std::regex clock("sid-analysis: day\\.txt: Clock: .+");
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const std::string& l) { return std::regex_match(l, sunlit); }),
              1);
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const std::string& l) { return std::regex_match(l, clock); }),
              1);
    // The flux named by another name is the same flux; without one, why not.
    std::rename("20141027_Gp_xr_5m.txt", "flux.txt");
    options.sun_settings.xray_file = "flux.txt";
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    said = lines_of(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(has_line(said,
                         "sid-analysis: day.txt: X-ray flux: GOES-15, 5-minute, 288 values, "
                         "largest X2.0 at 1445."));
    options.sun_settings.xray_file.clear();
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    said = lines_of(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(
        has_line(said, "sid-analysis: day.txt: Clock: not checked, no X-ray flux for the day"));
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& l) {
                                return l.rfind(
                                           "sid-analysis: day.txt: No X-ray flux file for 20141027",
                                           0) == 0;
                            }),
              1);
}

TEST(SunPlot, TheGuidesSaySunlitFromTheHeaderOrTheReceiverOption) {
    ScratchFolder folder;
    write_shared_day(false);
    Options options = shared_day_picture();
    options.guides_on = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::string from_header = testing::internal::GetCapturedStderr();
    EXPECT_NE(from_header.find("Path NAA\u2013receiver sunlit "), std::string::npos) << from_header;
    // A receiver far to the east: the path's day comes earlier.
    options.sun_settings.receiver_text = "35.0N,100.0E";
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::string from_option = testing::internal::GetCapturedStderr();
    EXPECT_NE(from_option.find("sunlit"), std::string::npos);
    EXPECT_NE(from_option, from_header);
}

// Observer, station NAA, frequency, and the date of the shared day.
constexpr std::string_view kSharedStartUp = "\nnaa\n\n2014\n10\n27\nnday.txt\n";

// The plain page, and the page after the Sun's keys were pressed and
// turned off again, are the same pixels; L does nothing at all while plain.
TEST(SunPlot, WithTheGuidesOffThePageIsThePlainPageExactly) {
    ScratchFolder folder;
    write_shared_day(true);
    const std::string loaded(kSharedStartUp);
    HeadlessRun run = run_headless(loaded + "lugullg");
    const Canvas& plain = run.pages.at(script_keys(loaded).size());
    auto same = [](const Canvas& a, const Canvas& b) {
        return std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin());
    };
    // L and U while plain: nothing, not even row 24 blanked.
    EXPECT_TRUE(same(run.pages.at(script_keys(loaded + "lu").size()), plain));
    // With the guides on the strip and the shading were drawn.
    const Canvas& guided = run.pages.at(script_keys(loaded + "lug").size());
    EXPECT_FALSE(same(guided, plain));
    EXPECT_FALSE(rows_of(guided, 300, kFluxColour).empty());
    EXPECT_FALSE(rows_of(guided, 40, kShadeColour).empty());
    // U said the flux's line; L, L gave the log scale and back.
    EXPECT_EQ(
        cells_text(read_text_grid(run.pages.at(script_keys(loaded + "lugu").size())), 24, 1, 11),
        "X-ray flux:");
    // Off again (after log, linear, G off): the plain page, but row 24.
    const Canvas& off = run.pages.at(script_keys(loaded + "lugullg").size());
    EXPECT_EQ(run.state.view.level_scale, LevelScale::linear);
    for (int y = 0; y < 23 * kCellHeight_px; ++y)  // rows 1 to 23
        for (int x = 0; x < kPageWidth_px; ++x)
            ASSERT_EQ(pixel_at(off, x, y), pixel_at(plain, x, y)) << x << "," << y;
}

}  // namespace

namespace {

// L's turn of scales: dB only for a recording whose levels were dB (the
// spreadsheet's), and the samples the scale cannot show counted on row 24.
TEST(SunPlot, TheLevelScalesTurnWithDbOnlyForRecordingsInDb) {
    struct Case {
        const char* file;
        std::vector<LevelScale> turn;
    };
    const Case cases[] = {
        {"kv-basic-lf.csv", {LevelScale::logarithmic, LevelScale::linear}},
        {"ss-basic.csv", {LevelScale::logarithmic, LevelScale::decibel, LevelScale::linear}},
    };
    for (const Case& c : cases) {
        ProgramState state;
        LoadResult loaded =
            load_recording(state, test_data("recordings/" + std::string(c.file)).string());
        ASSERT_EQ(loaded.load.outcome, RecordingOutcome::loaded) << c.file;
        for (LevelScale expected : c.turn) EXPECT_EQ(next_level_scale(state), expected) << c.file;
    }
    ProgramState state;
    state.loaded.table = flat_day();
    state.loaded.table.samples[3].level = 0.0f;
    state.loaded.table.samples[4].level = -1.0f;
    next_level_scale(state);
    EXPECT_EQ(level_scale_message(state),
              "Level scale: logarithmic, levels as Scale reads them; 2 samples at or below 0 not "
              "shown");
}

}  // namespace

namespace {

// U shows the flux's line, the clock's and the path's in turn, then the flux's again.
TEST(SunPlot, UShowsTheSunsThreeLinesInTurn) {
    ScratchFolder folder;
    write_shared_day(true);
    const std::string guided = std::string(kSharedStartUp) + "g";
    HeadlessRun run = run_headless(guided + "uuuu");
    const char* starts[] = {"X-ray flux: GOES-15", "Clock: ", "Path NAA-receiver sunlit ",
                            "X-ray flux: GOES-15"};
    std::string keys = guided;
    for (const char* start : starts) {
        keys += "u";
        std::string row =
            cells_text(read_text_grid(run.pages.at(script_keys(keys).size())), 24, 1, 80);
        EXPECT_EQ(row.rfind(start, 0), 0u) << row;
    }
}

}  // namespace
