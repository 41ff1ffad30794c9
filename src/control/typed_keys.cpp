#include "control/typed_keys.h"

#include "common/cp437.h"
#include "common/key_codes.h"
#include "screen/field_read.h"

namespace {

// The line editor inserts these; Enter, Backspace, Esc and the other control
// characters edit the line or are dropped.
bool typeable(unsigned char c) {
    return c >= 32 || c == key_char::tab;
}

bool blank(char c) {
    return c == ' ' || c == key_char::tab;
}

}  // namespace

std::optional<std::string> line_typing_item(const std::string& item) {
    for (char c : item)
        if (!typeable(static_cast<unsigned char>(c))) return std::nullopt;
    // A field read skips blanks before the item, ends it at a comma, drops
    // spaces after it and takes a leading quote as the start of a quoted item.
    bool needs_quotes =
        item.find(',') != std::string::npos ||
        (!item.empty() && (blank(item.front()) || item.front() == '"' || item.back() == ' '));
    std::string line = item;
    if (needs_quotes) {
        if (item.find('"') != std::string::npos) return std::nullopt;
        line = '"' + item + '"';
    }
    if (line.size() > kMaxTypedLine) return std::nullopt;
    return line;
}

std::optional<std::string> line_typing_file_name(const std::string& utf8_name) {
    std::string cp437 = cp437_from_utf8(utf8_name);
    bool every_character_has_a_form = utf8_from_cp437(cp437) == utf8_name;
    return line_typing_item(every_character_has_a_form ? cp437 : utf8_name);
}

std::string typed_file_name(const std::string& utf8_name) {
    std::optional<std::string> line = line_typing_file_name(utf8_name);
    if (!line) return {};
    return split_field_item(*line).value_or("");
}

std::vector<std::string> keys_typing_line(const std::string& line) {
    std::vector<std::string> keys;
    keys.reserve(line.size() + 1);
    for (char c : line) keys.emplace_back(1, c);
    keys.emplace_back(1, key_char::enter);
    return keys;
}
