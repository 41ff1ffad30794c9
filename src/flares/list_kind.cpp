#include "flares/list_kind.h"

#include <string_view>

#include "common/digits.h"
#include "common/flare_list_heading.h"
#include "common/visible_text.h"
#include "flares/list_fields.h"

namespace {

constexpr std::size_t kShownLine_chars = 24;

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// An event row: three capital letters where the type stands (XRA, RSP, FLA).
bool event_row(std::string_view line) {
    std::string_view type = line_columns(line, 44, 46);
    return type.size() == 3 && is_upper(type[0]) && is_upper(type[1]) && is_upper(type[2]) &&
           is_digit(line[0]);
}

}  // namespace

ListKind kind_of_list(ListLines& lines) {
    std::string first;
    for (int n = 0; n < kLinesLooked; ++n) {
        std::optional<std::string_view> next = lines.next();
        if (!next) break;
        std::string_view line = *next;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (first.empty()) first = std::string(line.substr(0, kShownLine_chars));
        if (starts_with(line, ":Product:") || starts_with(line, ":Date:") ||
            starts_with(line, "#Event") || event_row(line))
            return {FlareListKind::event_list, {}};
        if (starts_with(line, "31777")) return {FlareListKind::xray_report, {}};
        if (read_flare_list_heading(line)) return {FlareListKind::csv_list, {}};
    }
    if (first.empty()) return {FlareListKind::none, "is empty"};
    return {FlareListKind::none, "holds no flare list (it begins \"" + visible_text(first) + "\")"};
}

const char* kind_words(FlareListKind kind) {
    switch (kind) {
        case FlareListKind::event_list: return "an edited event list";
        case FlareListKind::xray_report: return "a yearly X-ray flare report";
        case FlareListKind::csv_list: return "a CSV flare list";
        case FlareListKind::none: return "no flare list";
    }
    return "";
}
