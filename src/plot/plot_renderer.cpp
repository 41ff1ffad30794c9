// The layered renderer of the plot and the frame its layers draw in.
#include "plot/plot_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "plot/level_scale.h"
#include "plot/plain_plot.h"
#include "plot/plot_geometry.h"
#include "plot/plot_marks.h"
#include "plot/scale_labels.h"
#include "plot/time_guides.h"

namespace {

constexpr int kPointColour = 7;
constexpr int kCursorColour = 12;
constexpr int kLabelColour = 7;  // the level labels' colour on the main screen
constexpr int kTopLabelRow = 13, kBottomLabelRow = 21;
constexpr double kCursorGapOfHeight = 0.1;  // half a level unit of the plain 0-5 scale

// The labels stand in columns 1 to 3 of rows 13 and 21; column 4 holds the
// tick "-", part of which lies under the plot area's border.
void write_level_labels(Display& display, const std::string& top, const std::string& bottom) {
    uint8_t previous = display.canvas.text_colour;
    set_text_colour(display, kLabelColour);
    write_line_at(display, kTopLabelRow, 1, top);
    write_line_at(display, kBottomLabelRow, 1, bottom);
    set_text_colour(display, previous);
}

void clear_label_strips(Display& display) {
    fill_pixel_rect(display, kLabelStripAbove, 0);
    fill_pixel_rect(display, kLabelStripBelow, 0);
}

// The zoomed cursor: the plain cursor's two segments, with the same share of
// the plot's height left free around the sample's point (at its height on
// the scale; at the foot for a level the scale cannot show).
void draw_zoomed_cursor(Display& display, const Sample& sample, const PlotFrame& frame) {
    LevelRange levels = frame.levels;
    double gap = (levels.top - levels.bottom) * kCursorGapOfHeight;
    double height = frame.scale == LevelScale::linear
                        ? frame.height_of(sample.level)
                        : scaled_level(frame.scale, sample.level).value_or(levels.bottom);
    draw_line(display, sample.time, height + gap, sample.time, levels.top, kCursorColour);
    draw_line(display, sample.time, height - gap, sample.time, levels.bottom, kCursorColour);
    write_readout(display, sample);
}

// The levels at the plot's edges on the view's scale, and their labels in
// the cells beside it: the plain 5.0 and 0.0, the zoomed span's levels, or
// the scale's name (the logarithmic and dB scales label inside the plot).
void set_frame_levels(Display& display, const PlotScene& scene, PlotFrame& frame) {
    if (frame.scale != LevelScale::linear) {
        frame.levels =
            scaled_level_range(scene.table, frame.span, frame.scale).value_or(LevelRange{});
        write_level_labels(display, frame.scale == LevelScale::logarithmic ? "log" : " dB", "   ");
        return;
    }
    bool additive = scene.level_facts && scene.level_facts->additive;
    if (!frame.zoomed && !additive) {
        write_level_labels(display, "5.0", "0.0");
        return;
    }
    if (frame.zoomed) {
        LevelRange levels = zoomed_level_range(scene.table, frame.span);
        frame.levels = frame.level_sign > 0.0 ? levels : LevelRange{-levels.top, -levels.bottom};
    } else {
        LevelWindow window = level_window_of(scene.table, scene.level_facts);
        frame.levels = {window.bottom, window.top};
    }
    // The labels read as the read-out does: the table's levels at the edges.
    double range = frame.levels.top - frame.levels.bottom;
    write_level_labels(display, level_label(frame.height_of(frame.levels.top), range),
                       level_label(frame.height_of(frame.levels.bottom), range));
}

// The samples as points at their heights on the frame's scale; a level the
// scale cannot show (at or below zero, on the logarithmic and dB scales) is left out.
void draw_trace(Display& display, const SampleTable& table, const PlotFrame& frame) {
    for (int i = 0; i <= table.last_index; ++i) {
        const Sample& sample = table.samples[static_cast<std::size_t>(i)];
        if (frame.scale == LevelScale::linear)
            plot_point(display, sample.time, frame.height_of(sample.level), kPointColour);
        else if (std::optional<double> height = scaled_level(frame.scale, sample.level))
            plot_point(display, sample.time, *height, kPointColour);
    }
}

// A mark two pixels deep inside the plot's edge over each clipped stretch's
// hours: at the top for a stretch at the day's largest level, else at the
// foot. The level of a clipped sample says only that the signal lay beyond it.
void draw_clipped_marks(Display& display, const SampleTable& table, const PlotFrame& frame,
                        const std::vector<ClippedStretch>& stretches) {
    const Canvas& canvas = display.canvas;
    for (const ClippedStretch& stretch : stretches) {
        if (stretch.first_index < 0 || stretch.last_index > table.last_index) continue;
        double first_h = table.samples[static_cast<std::size_t>(stretch.first_index)].time;
        double last_h = table.samples[static_cast<std::size_t>(stretch.last_index)].time;
        if (last_h < frame.span.first_h || first_h > frame.span.last_h) continue;
        double left = world_to_pixel_x(canvas, std::max(first_h, frame.span.first_h));
        double right = world_to_pixel_x(canvas, std::min(last_h, frame.span.last_h));
        int x1 = std::clamp(static_cast<int>(std::min(left, right)), kPlotArea.x1, kPlotArea.x2);
        int x2 = std::clamp(static_cast<int>(std::max(left, right)), kPlotArea.x1, kPlotArea.x2);
        int y1 = stretch.at_top ? kPlotArea.y1 : kPlotArea.y2 - 1;
        fill_pixel_rect(display, {x1, y1, x2, y1 + 1}, kClippedMarkColour);
    }
}

// The plain plot's frame: the plot area cleared, and the world window from
// the first to the last sample's time (in their order) over levels 0 to 5;
// nothing more when the recording gives no such window (the loader refuses
// those recordings).
std::optional<PlotFrame> plain_frame(Display& display, const SampleTable& table,
                                     const LevelWindow& window) {
    clear_viewport(display);
    if (table.last_index >= kSampleCapacity) return std::nullopt;
    const Sample& first = table.samples[0];
    const Sample& last = table.samples[static_cast<std::size_t>(table.last_index)];
    if (first.time == last.time || !std::isfinite(first.time) || !std::isfinite(last.time))
        return std::nullopt;
    PlotFrame frame{{first.time, last.time}, LevelRange{window.bottom, window.top}, false};
    frame.level_sign = window.sign;
    set_world_window(display, first.time, frame.levels.bottom, last.time, frame.levels.top);
    return frame;
}

// Additive levels have no logarithm: they are shown on the linear scale
// whatever scale the view kept from an earlier recording.
LevelScale scale_of(const PlotScene& scene) {
    bool additive = scene.level_facts && scene.level_facts->additive;
    return additive ? LevelScale::linear : scene.view.level_scale;
}

double sign_of(const PlotScene& scene) {
    return scene.level_facts && scene.level_facts->additive && scene.level_facts->reversed ? -1.0
                                                                                           : 1.0;
}

// The frame of a plot that is not plain: the span shown and its level
// scale, the plot area and the label strips cleared, the level labels
// written and the world window set; nothing when no span can be shown.
std::optional<PlotFrame> view_frame(Display& display, const PlotScene& scene) {
    std::optional<TimeRange> span = shown_time_range(scene.table, scene.view);
    if (!span) return std::nullopt;
    PlotFrame frame{*span, LevelRange{}, scene.view.zoom_halvings > 0, scale_of(scene)};
    frame.level_sign = sign_of(scene);
    clear_viewport(display);
    clear_label_strips(display);
    set_frame_levels(display, scene, frame);
    set_world_window(display, span->first_h, frame.levels.bottom, span->last_h, frame.levels.top);
    return frame;
}

void draw_added_layers(Display& display, const PlotScene& scene, const PlotFrame& frame,
                       LayerDepth depth) {
    for (const PlotLayer& layer : scene.layers)
        if (layer.depth == depth && layer.draw) layer.draw(display, frame);
}

}  // namespace

std::string level_label(double level, double range) {
    char text[32];
    if (range < 1.0 && std::fabs(level) < 0.995) {
        std::snprintf(text, sizeof text, "%.2f", std::fabs(level) < 0.005 ? 0.0 : level);
        std::string shown = text;
        shown.erase(shown.find('0'), 1);  // "0.03" -> ".03", "-0.05" -> "-.05"
        if (shown.size() == 3) return shown;
    }
    for (const char* format : {"%.1f", "%.0f."}) {
        std::snprintf(text, sizeof text, format, level);
        std::string shown = text;
        if (shown == "-0.0") shown = "0.0";
        if (shown.rfind("-0.", 0) == 0) shown.erase(1, 1);
        if (shown.size() == 3) return shown;
    }
    return "***";
}

bool plot_is_plain(const PlotScene& scene) {
    return !view_is_extended(scene.view) && scene.layers.empty();
}

void render_plot(Display& display, const PlotScene& scene) {
    const SampleTable& table = scene.table;
    if (table.last_index < 1) return;
    const LevelWindow window = level_window_of(table, scene.level_facts);
    std::optional<PlotFrame> frame =
        plot_is_plain(scene) ? plain_frame(display, table, window) : view_frame(display, scene);
    if (!frame) return;
    if (scene.view.guides_on) {
        draw_time_guides(display, frame->span);
        if (scene.flares)
            draw_flare_marks(display, frame->span, *scene.flares, scene.view.every_flare_class);
        draw_event_marks(display, frame->span, scene.marks);
    }
    draw_added_layers(display, scene, *frame, LayerDepth::behind_trace);
    draw_trace(display, table, *frame);
    if (scene.level_facts && scene.level_facts->additive)
        draw_clipped_marks(display, table, *frame, scene.level_facts->clipped);
    draw_scale_labels(display, frame->scale, frame->levels);
    draw_added_layers(display, scene, *frame, LayerDepth::over_trace);
    if (table.cursor_index < 0 || table.cursor_index > table.last_index) return;
    const Sample& cursor = table.samples[static_cast<std::size_t>(table.cursor_index)];
    if (frame->zoomed || frame->scale != LevelScale::linear)
        draw_zoomed_cursor(display, cursor, *frame);
    else
        draw_cursor(display, table, window);  // the plain cursor, its gap of half a level unit
}

void render_plot_after_view_change(Display& display, const PlotScene& scene) {
    if (plot_is_plain(scene)) {
        write_level_labels(display, "5.0", "0.0");
        clear_label_strips(display);
    }
    render_plot(display, scene);
}

void render_cursor_move(Display& display, const PlotScene& scene, int16_t from_index) {
    if (!plot_is_plain(scene)) {
        render_plot(display, scene);
        return;
    }
    const LevelWindow window = level_window_of(scene.table, scene.level_facts);
    erase_cursor_at(display, scene.table, from_index, window);
    draw_cursor(display, scene.table, window);
}

void render_plain_plot(Display& display, const SampleTable& table, const LevelFacts* level_facts) {
    const PlotView plain;
    render_plot(display, PlotScene{table, plain, {}, nullptr, {}, level_facts});
}
