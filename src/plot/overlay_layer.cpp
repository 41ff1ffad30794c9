#include "plot/overlay_layer.h"

#include <cmath>

namespace {

constexpr double kMinutesPerHour = 60.0;

double minute_middle_h(std::size_t minute) {
    return (static_cast<double>(minute) + 0.5) / kMinutesPerHour;
}

void draw_minute_line(Display& display, TimeRange span, const std::vector<float>& values,
                      double level_sign, int colour) {
    for (std::size_t m = 1; m < values.size(); ++m) {
        double from_h = minute_middle_h(m - 1), to_h = minute_middle_h(m);
        if (to_h < span.first_h || from_h > span.last_h) continue;
        if (!std::isfinite(values[m - 1]) || !std::isfinite(values[m])) continue;
        draw_line(display, from_h, level_sign * values[m - 1], to_h, level_sign * values[m],
                  colour);
    }
}

}  // namespace

void draw_overlay_curve(Display& display, TimeRange span, const OverlayCurve& curve,
                        double level_sign) {
    draw_minute_line(display, span, curve.low, level_sign, kOverlayBandColour);
    draw_minute_line(display, span, curve.high, level_sign, kOverlayBandColour);
    draw_minute_line(display, span, curve.centre, level_sign, kOverlayCentreColour);
}
