#include "plot/time_guides.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/plot_geometry.h"
#include "screen/small_text.h"

namespace {

constexpr int kTickColour = 7;
constexpr int kLabelColour = 7;
constexpr int kLongTick_px = 6;
constexpr int kShortTick_px = 3;
constexpr double kShortestTickGap_px = 6.0;  // 10-minute ticks need this much room
constexpr double kShortestHourGap_px = 4.0;
constexpr double kHourLabelGap_px = 12.0;    // room for "24" and a gap
constexpr double kMinuteLabelGap_px = 24.0;  // room for "2350" and a gap
constexpr int kLabelSpace_px = 3;
constexpr double kLargestMarkedTime_h = 1e6;

double pixels_per_minute(TimeRange span) {
    return (kPlotArea.x2 - kPlotArea.x1) / ((span.last_h - span.first_h) * 60.0);
}

// Every multiple of the step (minutes) that lies inside the span.
template <typename Visit>
void for_each_multiple(TimeRange span, int step_min, Visit visit) {
    if (step_min <= 0) return;
    double first = std::ceil(span.first_h * 60.0 / step_min);
    double last = std::floor(span.last_h * 60.0 / step_min);
    for (double k = first; k <= last; k += 1.0) visit(static_cast<int>(k) * step_min);
}

int tick_x_px(const Display& display, int minutes) {
    return static_cast<int>(world_to_pixel_x(display.canvas, minutes / 60.0));
}

void draw_ticks(Display& display, TimeRange span, int step_min, int skip_min, int length_px) {
    for_each_multiple(span, step_min, [&](int minutes) {
        if (skip_min > 0 && minutes % skip_min == 0) return;  // a longer tick stands there
        int x = tick_x_px(display, minutes);
        fill_pixel_rect(display, {x, kPlotArea.y1, x, kPlotArea.y1 + length_px - 1}, kTickColour);
        fill_pixel_rect(display, {x, kPlotArea.y2 - length_px + 1, x, kPlotArea.y2}, kTickColour);
    });
}

void draw_labels(Display& display, TimeRange span, const TickSpacing& spacing) {
    int free_from_px = kLabelStripBelow.x1;
    for_each_multiple(span, spacing.label_min, [&](int minutes) {
        std::string text = tick_label(minutes, spacing.label_minutes);
        int width = small_text_width_px(text);
        int x = std::clamp(tick_x_px(display, minutes) - width / 2, kLabelStripBelow.x1,
                           kLabelStripBelow.x2 - width + 1);
        if (x < free_from_px) return;
        draw_small_text(display, x, kLabelBelow_y, text, kLabelColour);
        free_from_px = x + width + kLabelSpace_px;
    });
}

}  // namespace

TickSpacing tick_spacing(TimeRange span) {
    double per_min = pixels_per_minute(span);
    TickSpacing spacing;
    if (10 * per_min >= kShortestTickGap_px) {
        spacing.long_min = 60;
        spacing.short_min = 10;
    } else if (60 * per_min >= kShortestHourGap_px) {
        spacing.long_min = 360;
        spacing.short_min = 60;
    } else if (360 * per_min >= kShortestHourGap_px) {
        spacing.long_min = 1440;
        spacing.short_min = 360;
    }
    if (10 * per_min >= kMinuteLabelGap_px) {
        spacing.label_min = 10;
        spacing.label_minutes = true;
    } else {
        for (int step : {60, 180, 360, 1440}) {
            if (step * per_min >= kHourLabelGap_px) {
                spacing.label_min = step;
                break;
            }
        }
    }
    return spacing;
}

std::string tick_label(int minutes, bool with_minutes) {
    int hour = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
    int minute = minutes - hour * 60;
    int shown = hour == 24 && minute == 0 ? 24 : ((hour % 24) + 24) % 24;
    char text[16];
    if (with_minutes)
        std::snprintf(text, sizeof text, "%02d%02d", shown, minute);
    else
        std::snprintf(text, sizeof text, "%d", shown);
    return text;
}

void draw_time_guides(Display& display, TimeRange span) {
    // Minutes are counted in int: far larger times than any day's are not marked.
    if (std::fabs(span.first_h) > kLargestMarkedTime_h ||
        std::fabs(span.last_h) > kLargestMarkedTime_h)
        return;
    TickSpacing spacing = tick_spacing(span);
    draw_ticks(display, span, spacing.long_min, 0, kLongTick_px);
    draw_ticks(display, span, spacing.short_min, spacing.long_min, kShortTick_px);
    draw_labels(display, span, spacing);
}
