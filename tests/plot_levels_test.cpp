// The plot of levels on an additive scale: the day's least to largest level
// fill the plot area (the file's larger level up, even where the load's
// scaling turned the levels round), with the screen's labels and the cursor
// as they are, clipped stretches marked along the edge they were clipped at,
// and the linear scale whatever the view kept; levels that are ratios keep
// the plain page to the pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "plot/plain_plot.h"
#include "plot/plot_geometry.h"
#include "plot/plot_renderer.h"
#include "screen/main_screen.h"
#include "test_support.h"

namespace {

constexpr int kTraceColour = 7;
constexpr int kCursorColour = 12;

// 200 samples over 10 hours, from least to largest and back, on a freshly
// drawn main screen; the levels as the load's scaling leaves them.
struct LevelsFixture {
    HeadlessBackend backend{{}};
    Display display{backend};
    SampleTable table;
    PlotView view;
    LevelFacts facts;

    LevelsFixture(float least, float largest) {
        draw_main_screen(display);
        for (int i = 0; i < 200; ++i) {
            float share = static_cast<float>(i < 100 ? i : 199 - i) / 99.0f;
            table.samples[static_cast<std::size_t>(i)] = {8.0f + static_cast<float>(i) / 20.0f,
                                                          least + share * (largest - least)};
        }
        table.last_index = 199;
        table.cursor_index = 50;
        facts.additive = true;
    }
};

// The rows of a pixel column of the plot area in a colour, top first.
std::vector<int> rows_in(const Canvas& page, int x, int colour) {
    std::vector<int> rows;
    for (int y = kPlotArea.y1; y <= kPlotArea.y2; ++y)
        if (pixel_at(page, x, y) == colour) rows.push_back(y);
    return rows;
}

// The highest and lowest rows the trace takes in the plot area.
std::pair<int, int> trace_rows(const Canvas& page) {
    int top = kPlotArea.y2 + 1, bottom = kPlotArea.y1 - 1;
    for (int x = kPlotArea.x1; x <= kPlotArea.x2; ++x)
        for (int y : rows_in(page, x, kTraceColour))
            top = std::min(top, y), bottom = std::max(bottom, y);
    return {top, bottom};
}

TEST(PlotLevels, AdditiveLevelsSpanThePlotAreaWithTheScreensLabelsAsTheyAre) {
    LevelsFixture f(-4.3f, 4.9f);
    render_plain_plot(f.display, f.table, &f.facts);
    EXPECT_EQ(trace_rows(f.display.canvas), std::make_pair(kPlotArea.y1, kPlotArea.y2));
    TextGrid grid = read_text_grid(f.display.canvas);
    EXPECT_EQ(row_text(grid, 13).substr(0, 3), "5.0");
    EXPECT_EQ(row_text(grid, 21).substr(0, 3), "0.0");
    // The read-out keeps its pattern and overflow mark: sample 50 lies at
    // -4.3 + 50/99 of 9.2.
    EXPECT_EQ(row_text(grid, 12).substr(62, 4), "0.34");
    // The cursor's gap is a tenth of the plot's height on either side.
    int x = static_cast<int>(world_to_pixel_x(f.display.canvas, f.table.samples[50].time));
    int y = static_cast<int>(world_to_pixel_y(f.display.canvas, f.table.samples[50].level));
    std::vector<int> cursor = rows_in(f.display.canvas, x, kCursorColour);
    ASSERT_FALSE(cursor.empty());
    EXPECT_EQ(cursor.front(), kPlotArea.y1);
    EXPECT_EQ(cursor.back(), kPlotArea.y2);
    for (int row : cursor) EXPECT_GT(std::abs(row - y), 9) << row;
    // The arrows erase and draw it as on the plain page.
    int16_t from = f.table.cursor_index;
    f.table.cursor_index = static_cast<int16_t>(from + 50);
    PlotScene scene{f.table, f.view, {}, nullptr, {}, &f.facts};
    render_cursor_move(f.display, scene, from);
    EXPECT_TRUE(rows_in(f.display.canvas, x, kCursorColour).empty());
}

TEST(PlotLevels, LevelsTheScalingTurnedRoundAreDrawnInTheFilesOrder) {
    // The file's -2 and -1 became 9.8 and 4.9: its larger level, -1, is up.
    LevelsFixture f(4.9f, 9.8f);
    f.facts.reversed = true;
    render_plain_plot(f.display, f.table, &f.facts);
    EXPECT_EQ(trace_rows(f.display.canvas), std::make_pair(kPlotArea.y1, kPlotArea.y2));
    int first_x = static_cast<int>(world_to_pixel_x(f.display.canvas, f.table.samples[0].time));
    EXPECT_EQ(rows_in(f.display.canvas, first_x, kTraceColour).front(), kPlotArea.y1)
        << "the first sample, the table's least (4.9), is the file's largest";
}

TEST(PlotLevels, ClippedStretchesAreMarkedAlongTheEdgeTheyWereClippedAt) {
    LevelsFixture f(-3.0f, 4.9f);
    f.facts.clipped = {{90, 109, true}, {0, 5, false}};
    render_plain_plot(f.display, f.table, &f.facts);
    const Canvas& page = f.display.canvas;
    auto column = [&](int index) {
        return static_cast<int>(world_to_pixel_x(page, f.table.samples[index].time));
    };
    EXPECT_EQ(rows_in(page, column(100), kClippedMarkColour),
              (std::vector<int>{kPlotArea.y1, kPlotArea.y1 + 1}));
    EXPECT_EQ(rows_in(page, column(3), kClippedMarkColour),
              (std::vector<int>{kPlotArea.y2 - 1, kPlotArea.y2}));
    EXPECT_TRUE(rows_in(page, column(50), kClippedMarkColour).empty());
    // Levels that are ratios have no clipped stretches to mark.
    LevelsFixture ratio(0.5f, 4.9f);
    ratio.facts.additive = false;
    ratio.facts.clipped = f.facts.clipped;
    render_plain_plot(ratio.display, ratio.table, &ratio.facts);
    EXPECT_TRUE(rows_in(ratio.display.canvas, column(100), kClippedMarkColour).empty());
}

// A plot of levels that are ratios is the plain page, with the facts or
// without; additive levels keep the linear scale when the view has the
// logarithmic one from an earlier recording.
TEST(PlotLevels, RatiosKeepThePlainPageAndAdditiveLevelsTheLinearScale) {
    LevelsFixture with_facts(0.5f, 4.9f), without(0.5f, 4.9f);
    with_facts.facts.additive = false;
    render_plain_plot(with_facts.display, with_facts.table, &with_facts.facts);
    render_plain_plot(without.display, without.table);
    EXPECT_TRUE(with_facts.display.canvas.pixels == without.display.canvas.pixels);

    LevelsFixture logged(-4.3f, 4.9f), linear(-4.3f, 4.9f);
    logged.view.guides_on = linear.view.guides_on = true;
    logged.view.level_scale = LevelScale::logarithmic;
    render_plot(logged.display,
                PlotScene{logged.table, logged.view, {}, nullptr, {}, &logged.facts});
    render_plot(linear.display,
                PlotScene{linear.table, linear.view, {}, nullptr, {}, &linear.facts});
    EXPECT_TRUE(logged.display.canvas.pixels == linear.display.canvas.pixels);
    // With the guides on the labels beside the plot read the day's edges.
    TextGrid grid = read_text_grid(linear.display.canvas);
    EXPECT_EQ(row_text(grid, 13).substr(0, 3), "4.9");
    EXPECT_EQ(row_text(grid, 21).substr(0, 3), "-4.");
}

// A whole program run: a day of signed levels loads, and L keeps the
// linear scale and says why.
TEST(PlotLevels, TheLevelScaleKeyKeepsAdditiveLevelsLinear) {
    ScratchFolder folder;
    write_file_bytes("signed.txt", "1 -2\n2 1\n3 0.5\n4 2\n");
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "nsigned.txt\ngl");
    std::string row = row_text(run.last_grid(), 24);
    EXPECT_EQ(row.substr(0, 67),
              "Level scale: linear; levels on an additive scale have no logarithm ");
    EXPECT_EQ(run.state.view.level_scale, LevelScale::linear);
}

}  // namespace
