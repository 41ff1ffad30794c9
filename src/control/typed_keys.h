// Typing for the user: the keys that answer a question with a given text,
// as the user would type them, for answers that come from the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The line to type so that a field read keeps exactly `item`: the item
// itself, or the item in double quotes when it holds a comma, begins with a
// double quote, or begins or ends with a blank. Nothing when no typed line
// gives the item back: it holds a character the line editor does not take (a
// control character other than tab), or it needs the quotes and holds a
// double quote, or the line would be longer than a typed line may be.
std::optional<std::string> line_typing_item(const std::string& item);

// One key text for each character of the line, then Enter.
std::vector<std::string> keys_typing_line(const std::string& line);
