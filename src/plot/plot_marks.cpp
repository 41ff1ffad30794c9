#include "plot/plot_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "plot/plot_geometry.h"
#include "screen/small_text.h"

namespace {

constexpr int kFlareBar_px = 2;
constexpr int kFlareEndTick_px = 5;
constexpr int kLabelSpace_px = 2;

bool inside(TimeRange span, double time_h) {
    return time_h >= span.first_h && time_h <= span.last_h;
}

int x_px_of(const Display& display, double time_h) {
    return static_cast<int>(world_to_pixel_x(display.canvas, time_h));
}

// A vertical line over the whole plot area, with `on` pixels drawn and
// `off` left out in turn from the top.
void draw_plot_column(Display& display, int x_px, int colour, int on_px, int off_px) {
    for (int y = kPlotArea.y1; y <= kPlotArea.y2; y += on_px + off_px)
        fill_pixel_rect(display, {x_px, y, x_px, std::min(y + on_px - 1, kPlotArea.y2)}, colour);
}

// The strength of a class for ordering labels: the letter's decade, then the intensity.
double class_strength(const Flare& flare) {
    static const std::string kLetters = "ABCMX";
    double intensity = std::atof(flare.class_text.c_str() + 1);
    return static_cast<double>(kLetters.find(flare.class_letter)) * 100.0 + intensity;
}

// The spans of pixel columns that labels already take.
struct TakenColumns {
    std::vector<std::pair<int, int>> spans;
    bool free(int first, int last) const {
        for (auto [a, b] : spans)
            if (first <= b + kLabelSpace_px && last >= a - kLabelSpace_px) return false;
        return true;
    }
};

void draw_flare(Display& display, TimeRange span, const Flare& flare) {
    double first = flare.begin ? flare.begin->hours : flare.max ? flare.max->hours : 0.0;
    double last = flare.end ? flare.end->hours : flare.max ? flare.max->hours : first;
    int x1 = x_px_of(display, std::max(first, span.first_h));
    int x2 = x_px_of(display, std::min(last, span.last_h));
    if (x1 <= x2)
        fill_pixel_rect(display, {x1, kPlotArea.y1, x2, kPlotArea.y1 + kFlareBar_px - 1},
                        kFlareColour);
    for (const std::optional<FlareTime>& end : {flare.begin, flare.end})
        if (end && inside(span, end->hours)) {
            int x = x_px_of(display, end->hours);
            fill_pixel_rect(display, {x, kPlotArea.y1, x, kPlotArea.y1 + kFlareEndTick_px - 1},
                            kFlareColour);
        }
    if (flare.max && inside(span, flare.max->hours))
        draw_plot_column(display, x_px_of(display, flare.max->hours), kFlareColour, 1, 2);
}

// The hour a flare's label stands over: its max, else the middle of what is known.
std::optional<double> label_hour(const Flare& flare) {
    if (flare.max) return flare.max->hours;
    if (flare.begin && flare.end) return (flare.begin->hours + flare.end->hours) / 2.0;
    if (flare.begin) return flare.begin->hours;
    if (flare.end) return flare.end->hours;
    return std::nullopt;
}

void draw_flare_labels(Display& display, TimeRange span, std::vector<const Flare*> shown) {
    std::stable_sort(shown.begin(), shown.end(), [](const Flare* a, const Flare* b) {
        return class_strength(*a) > class_strength(*b);
    });
    TakenColumns taken;
    for (const Flare* flare : shown) {
        std::optional<double> hour = label_hour(*flare);
        if (!hour || !inside(span, *hour)) continue;
        int width = small_text_width_px(flare->class_text);
        int x = std::clamp(x_px_of(display, *hour) - width / 2, kLabelStripAbove.x1,
                           kLabelStripAbove.x2 - width + 1);
        if (!taken.free(x, x + width - 1)) continue;
        draw_small_text(display, x, kLabelAbove_y, flare->class_text, kFlareColour);
        taken.spans.push_back({x, x + width - 1});
    }
}

}  // namespace

void draw_event_marks(Display& display, TimeRange span, const EventMarks& marks) {
    for (const std::optional<double>& solid : {marks.begin_h, marks.end_h})
        if (solid && inside(span, *solid))
            draw_plot_column(display, x_px_of(display, *solid), kEventMarkColour, 1, 0);
    if (marks.peak_h && inside(span, *marks.peak_h))
        draw_plot_column(display, x_px_of(display, *marks.peak_h), kEventMarkColour, 3, 2);
}

void draw_flare_marks(Display& display, TimeRange span, const std::vector<Flare>& flares,
                      bool every_class) {
    std::vector<const Flare*> shown;
    for (const Flare& flare : flares) {
        if (!every_class && !is_c_class_or_above(flare)) continue;
        std::optional<double> hour = label_hour(flare);
        double first = flare.begin ? flare.begin->hours : hour.value_or(0.0);
        double last = flare.end ? flare.end->hours : hour.value_or(0.0);
        if (!hour || last < span.first_h || first > span.last_h) continue;
        draw_flare(display, span, flare);
        shown.push_back(&flare);
    }
    draw_flare_labels(display, span, shown);
}
