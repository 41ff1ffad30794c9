// How the window lays the page onto its drawable area at any size.
#include <gtest/gtest.h>

#include "screen/canvas.h"
#include "window/page_view.h"

namespace {

TEST(WindowPageView, EveryOutputPixelShowsThePagePixelUnderItsMiddle) {
    struct Case {
        int w, h;
    };
    // 4:3 at the usual sizes, bars beside or below the page, a page shrunk
    // below its own size, and nothing at all.
    const Case cases[] = {{640, 480}, {960, 720}, {1920, 1080}, {1000, 480},
                          {640, 800}, {320, 240}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PageView view = page_view_of(c.w, c.h);
        ASSERT_EQ(view.page_row_of.size(), static_cast<std::size_t>(view.area.h));
        for (int oy = 0; oy < view.area.h; ++oy) {
            int page_row = view.page_row_of[static_cast<std::size_t>(oy)];
            EXPECT_EQ(page_row, (2 * oy + 1) * kPageHeight_px / (2 * view.area.h));
            const OutputSpan& span = view.rows[static_cast<std::size_t>(page_row)];
            EXPECT_GE(view.area.y + oy, span.first);
            EXPECT_LT(view.area.y + oy, span.end);
        }
        for (int ox = 0; ox < view.area.w; ++ox) {
            int page_column = view.page_column_of[static_cast<std::size_t>(ox)];
            EXPECT_EQ(page_column, (2 * ox + 1) * kPageWidth_px / (2 * view.area.w));
            const OutputSpan& span = view.columns[static_cast<std::size_t>(page_column)];
            EXPECT_GE(view.area.x + ox, span.first);
            EXPECT_LT(view.area.x + ox, span.end);
        }
        // The spans tile the area: each starts where the last shown one ended.
        int next = view.area.y;
        for (const OutputSpan& span : view.rows) {
            if (span.first == span.end) continue;
            EXPECT_EQ(span.first, next);
            next = span.end;
        }
        EXPECT_EQ(next, view.area.y + view.area.h);
    }
}

TEST(WindowPageView, A640By480WindowShowsTheRowsOfThe4By3Picture) {
    // The batch picture's rule: picture row y shows page row (2y+1)*350/960.
    PageView view = page_view_of(640, 480);
    EXPECT_EQ(view.area.x, 0);
    EXPECT_EQ(view.area.y, 0);
    EXPECT_EQ(view.rows[0].first, 0);
    EXPECT_EQ(view.rows[0].end, 1);  // page row 0: output row 0 only
    EXPECT_EQ(view.rows[1].first, 1);
    EXPECT_EQ(view.rows[1].end, 3);  // page row 1: output rows 1 and 2
    EXPECT_EQ(view.columns[330].first, 330);
    EXPECT_EQ(view.columns[330].end, 331);
}

}  // namespace
