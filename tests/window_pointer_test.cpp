// Where a pointer in the window falls on the page, at any window size, in
// full screen and on a display that scales window coordinates.
#include <gtest/gtest.h>

#include "window/pointer_map.h"

namespace {

TEST(WindowPointer, MapsWindowPointsToPagePixelsAtAnySize) {
    struct Case {
        const char* what;
        WindowSize size;
        int window_x, window_y;
        int page_x, page_y;
    };
    const Case cases[] = {
        // 640 x 480: one window pixel across, 480 / 350 down.
        {"4:3 window, top left", {640, 480, 640, 480}, 0, 0, 0, 0},
        {"4:3 window, plot area", {640, 480, 640, 480}, 330, 313, 330, 228},
        {"4:3 window, bottom right", {640, 480, 640, 480}, 639, 479, 639, 349},
        {"960 x 720", {960, 720, 960, 720}, 495, 470, 330, 228},
        // Full screen 1920 x 1080: the page is 1440 x 1080 from x 240.
        {"full screen, left bar", {1920, 1080, 1920, 1080}, 100, 500, -62, 162},
        {"full screen, plot area", {1920, 1080, 1920, 1080}, 982, 705, 330, 228},
        // A wide window: bars left and right; a tall one: bars above and below.
        {"wide window", {1000, 480, 1000, 480}, 180 + 330, 313, 330, 228},
        {"tall window", {640, 800, 640, 800}, 330, 160 + 313, 330, 228},
        // Window coordinates at half the drawable's pixels (a 2x display).
        {"scaled display", {640, 480, 1280, 960}, 330, 313, 330, 228},
    };
    for (const Case& c : cases) {
        PagePixel at = page_pixel_at(c.size, c.window_x, c.window_y);
        EXPECT_EQ(at.x_px, c.page_x) << c.what;
        EXPECT_EQ(at.y_px, c.page_y) << c.what;
    }
    // Every page row is reached from the window rows that show it, in order.
    int last_row = -1;
    for (int y = 0; y < 480; ++y) {
        int row = page_pixel_at({640, 480, 640, 480}, 0, y).y_px;
        EXPECT_TRUE(row == last_row || row == last_row + 1) << y;
        last_row = row;
    }
    EXPECT_EQ(last_row, 349);
    EXPECT_EQ(page_pixel_at({0, 0, 0, 0}, 5, 5).x_px, -1);  // a window of no size
}

TEST(WindowPointer, WheelNotchesTowardsLaterTimes) {
    EXPECT_EQ(wheel_steps_towards_later(0, -1, false), 1);  // turned towards the user
    EXPECT_EQ(wheel_steps_towards_later(0, 2, false), -2);
    EXPECT_EQ(wheel_steps_towards_later(0, -1, true), -1);  // the system reverses it
    EXPECT_EQ(wheel_steps_towards_later(1, 0, false), 1);   // tilted right
}

}  // namespace
