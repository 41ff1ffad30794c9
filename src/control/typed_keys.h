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

// The line to type for a file name given in the file system's UTF-8 (a
// recording named on the command line): line_typing_item of its code page
// 437 form, the characters the screen shows, when every character has one;
// the loader turns that form back into the same UTF-8 name. Otherwise the
// name's bytes as they are, which the loader tries too. Nothing when that
// line cannot be typed.
std::optional<std::string> line_typing_file_name(const std::string& utf8_name);

// The name the N command's field reads from the line that
// line_typing_file_name types: the name as the field shows it and the loader
// is given it. Empty when the name cannot be typed.
std::string typed_file_name(const std::string& utf8_name);

// One key text for each character of the line, then Enter.
std::vector<std::string> keys_typing_line(const std::string& line);
