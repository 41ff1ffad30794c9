#include "control/paths_page_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/cp437.h"
#include "common/key_codes.h"
#include "control/view_commands.h"
#include "plot/stacked_paths.h"
#include "screen/message_row.h"
#include "session/date_paths.h"
#include "session/finder_proposals.h"
#include "session/view_operations.h"

namespace {

constexpr int kLargestWheelTurn = 50;  // notches taken from one event

std::string clock_text(double hours) {
    int minutes = static_cast<int>(hours * 60.0 + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
}

std::string iso_date(const CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The finder's proposals for the page, from begin to end.
std::vector<ProposedSpan> proposals_of(ProgramState& state) {
    std::vector<ProposedSpan> spans;
    for (const Proposal& proposal : loaded_proposals(state).proposals)
        spans.push_back({proposal.begin_h, proposal.end_h});
    return spans;
}

StackedPage page_of(ProgramState& state, const DatePaths& paths,
                    const std::vector<ProposedSpan>& proposals) {
    StackedPage page;
    page.title =
        "Paths of " + iso_date(paths.date) + " (" + std::to_string(paths.paths.size()) +
        (paths.paths.size() == 1 ? " path" : " paths") +
        (paths.paths_left_out > 0 ? ", " + std::to_string(paths.paths_left_out) + " more not shown)"
                                  : std::string(")"));
    for (const DatePath& path : paths.paths)
        page.traces.push_back({cp437_from_utf8(path.station), &path.samples, path.loaded});
    const Sample& cursor =
        state.loaded.table.samples[static_cast<std::size_t>(state.loaded.table.cursor_index)];
    page.cursor_h = cursor.time;
    page.footer = "Cursor " + clock_text(cursor.time) +
                  " UT   Arrows and the pointer move it; W or Esc returns";
    page.flares = &day_flares(state, false).day->flares;
    page.every_flare_class = state.view.every_flare_class;
    page.proposals = proposals;
    return page;
}

// The loaded path's sample nearest the hour.
int16_t sample_nearest(const SampleTable& table, double hours) {
    int16_t best = 0;
    for (int16_t i = 1; i <= table.last_index; ++i)
        if (std::abs(table.samples[static_cast<std::size_t>(i)].time - hours) <
            std::abs(table.samples[static_cast<std::size_t>(best)].time - hours))
            best = i;
    return best;
}

// One input on the page; false when it returns to the main screen.
bool take_input(ProgramState& state, const KeyPoll& input) {
    if (input.pointer) {
        const PointerEvent& pointer = *input.pointer;
        if (pointer.kind == PointerEvent::Kind::wheel) {
            int notches = std::clamp(pointer.wheel_steps, -kLargestWheelTurn, kLargestWheelTurn);
            for (int i = 0; i < std::abs(notches); ++i) step_cursor(state, notches > 0);
        } else if (pointer.x_px >= kStackedTraces_x1 && pointer.x_px <= kStackedTraces_x2 &&
                   pointer.y_px >= kStackedTop_y && pointer.y_px <= kStackedBottom_y) {
            put_cursor(state, sample_nearest(state.loaded.table, stacked_hour_at_x(pointer.x_px)));
        }
        return true;
    }
    const std::string& key = input.key_text;
    if (is_extended_key(key, scan_code::right)) step_cursor(state, true);
    if (is_extended_key(key, scan_code::left)) step_cursor(state, false);
    if (is_extended_key(key, scan_code::up)) state.loaded.table.cursor_step = 50;
    if (is_extended_key(key, scan_code::down)) state.loaded.table.cursor_step = 1;
    return !(key == "w" || key == "W" || key == std::string(1, key_char::escape));
}

std::string no_paths_reason(const ProgramState& state) {
    return state.loaded.table.last_index < 1
               ? "No recording is loaded: N loads one"
               : "The recording gives no date and station: no paths of its date";
}

}  // namespace

bool draw_paths_page(Display& display, ProgramState& state, std::string& why) {
    DatePaths paths = gather_date_paths(state);
    if (!paths.dated) {
        why = no_paths_reason(state);
        return false;
    }
    std::vector<ProposedSpan> proposals = proposals_of(state);
    draw_stacked_page(display, page_of(state, paths, proposals));
    return true;
}

void paths_page_command(Display& display, ProgramState& state) {
    DatePaths paths = gather_date_paths(state);
    if (!paths.dated) {
        show_message(display, state.message_row, no_paths_reason(state));
        return;
    }
    const Canvas main_screen = display.canvas;
    int16_t cursor_before = state.loaded.table.cursor_index;
    std::vector<ProposedSpan> proposals = proposals_of(state);
    for (;;) {
        draw_stacked_page(display, page_of(state, paths, proposals));
        if (!take_input(state, wait_input(display))) break;
    }
    display.canvas = main_screen;
    if (state.loaded.table.cursor_index != cursor_before)
        cursor_moved_command(display, state, cursor_before);
}
