#include <gtest/gtest.h>

#include <cmath>

#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "screen/display.h"

namespace {

struct TestDisplay {
    HeadlessBackend backend{{}};
    Display display{backend};
    uint8_t at(int x, int y) const { return pixel_at(display.canvas, x, y); }
    int count(uint8_t colour) const {
        int n = 0;
        for (uint8_t p : display.canvas.pixels) n += p == colour;
        return n;
    }
};

TEST(Canvas, WorldPointsRoundToTheNearestPixelWithTiesToEven) {
    TestDisplay t;
    set_viewport(t.display, 30, 176, 630, 286, 0, 12);
    set_world_window(t.display, 0.0, 0.0, 600.0, 5.0);
    // x: 30 + x * 600 / 600; y: 176 + (5 - y) * 22.
    struct Case {
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {0.0, 5.0, 30, 176},
        {600.0, 0.0, 630, 286},
        {10.5, 5.0, 40, 176},
        {11.5, 5.0, 42, 176},
        {10.4999, 5.0, 40, 176},
        {0.0, 4.25, 30, 192},               // 16.5 -> 16
        {0.0, 4.75 - 1.0 / 44.0, 30, 182},  // 5.5 + 0.5 -> 182
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world_to_pixel_x(t.display.canvas, c.x), c.px) << c.x;
        EXPECT_EQ(world_to_pixel_y(t.display.canvas, c.y), c.py) << c.y;
    }
    plot_point(t.display, 10.5, 4.25, 7);
    EXPECT_EQ(t.at(40, 192), 7);
    EXPECT_EQ(t.count(7), 1);
}

TEST(Canvas, TheWorldWindowTakesItsEdgesInEitherOrder) {
    TestDisplay t;
    set_viewport(t.display, 30, 176, 630, 286, 0, 12);
    set_world_window(t.display, 24.0, 5.0, 12.0, 0.0);  // larger x first, larger y first
    EXPECT_EQ(world_to_pixel_x(t.display.canvas, 12.0), 30);
    EXPECT_EQ(world_to_pixel_x(t.display.canvas, 24.0), 630);
    EXPECT_EQ(world_to_pixel_y(t.display.canvas, 0.0), 286);
}

TEST(Canvas, PointsAndLinesStayInsideTheViewport) {
    TestDisplay t;
    set_viewport(t.display, 30, 176, 630, 286, 0, 12);
    set_world_window(t.display, 0.0, 0.0, 10.0, 5.0);
    int border = t.count(12);
    plot_point(t.display, -1.0, 2.0, 7);
    plot_point(t.display, 5.0, 6.0, 7);
    plot_point(t.display, 1e300, 1e300, 7);
    plot_point(t.display, std::nan(""), 1.0, 7);
    EXPECT_EQ(t.count(7), 0);
    // A vertical line from far above to far below: exactly the viewport's height.
    draw_line(t.display, 5.0, 1e12, 5.0, -1e12, 14);
    EXPECT_EQ(t.count(14), 111);
    for (int y = 176; y <= 286; ++y) EXPECT_EQ(t.at(330, y), 14);
    // A line that never enters draws nothing.
    draw_line(t.display, -5.0, 0.0, -1.0, 5.0, 9);
    EXPECT_EQ(t.count(9), 0);
    // A diagonal across the whole area touches both corners.
    draw_line(t.display, 0.0, 0.0, 10.0, 5.0, 10);
    EXPECT_EQ(t.at(30, 286), 10);
    EXPECT_EQ(t.at(630, 176), 10);
    EXPECT_EQ(t.count(12), border);  // the border is never drawn over
}

TEST(Canvas, TextPaintsWholeCellsInItsColourOnBlackAndWrapsAtColumn80) {
    TestDisplay t;
    fill_page_rect(t.display.canvas, {0, 0, 639, 349}, 1);
    set_text_colour(t.display, 14);
    place_cursor(t.display, 3, 78);
    write_line(t.display, "abcd");
    TextGrid grid = read_text_grid(t.display.canvas);
    EXPECT_EQ(cells_text(grid, 3, 78, 3), "abc");
    EXPECT_EQ(cells_text(grid, 4, 1, 1), "d");
    EXPECT_EQ(grid.cells[2][77].colour, 14);
    EXPECT_EQ(t.display.canvas.cursor_row, 5);
    EXPECT_EQ(t.display.canvas.cursor_column, 1);
    // Blanks written over text clear it: cells are drawn on black.
    place_cursor(t.display, 3, 78);
    write_line(t.display, "   ");
    for (int y = 28; y < 42; ++y)
        for (int x = 77 * 8; x < 640; ++x) EXPECT_EQ(t.at(x, y), 0);
}

TEST(Canvas, ClearViewportLeavesTheRestAndClearScreenHomesTheCursor) {
    TestDisplay t;
    fill_page_rect(t.display.canvas, {0, 0, 639, 349}, 5);
    set_viewport(t.display, 100, 100, 199, 149, 6, 12);
    clear_viewport(t.display);
    EXPECT_EQ(t.count(0), 100 * 50);
    EXPECT_EQ(t.at(99, 99), 12);
    EXPECT_EQ(t.at(0, 0), 5);
    place_cursor(t.display, 10, 10);
    reset_viewport(t.display);
    clear_screen(t.display);
    EXPECT_EQ(t.count(0), 640 * 350);
    EXPECT_EQ(t.display.canvas.cursor_row, 1);
    EXPECT_EQ(t.display.canvas.cursor_column, 1);
}

}  // namespace
