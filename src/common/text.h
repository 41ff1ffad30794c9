// Text rules shared by every part of the program. Texts are 8-bit characters
// held in std::string; std::string's ordering already compares byte by byte as
// unsigned codes with the shorter prefix first, which is the ordering we want.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Removes space characters (code 32 only; tabs stay) from both ends.
std::string trim_spaces(const std::string& text);

// Removes space characters from the end only.
std::string trim_trailing_spaces(const std::string& text);

// Changes a-z to A-Z and nothing else.
std::string upper_case(const std::string& text);

// Changes A-Z to a-z and nothing else.
std::string lower_case(const std::string& text);

// Whether two texts are the same but for the case of A-Z (the lower_case
// rule), compared in place, without copies.
bool same_but_case(std::string_view a, std::string_view b);

// The first `count` characters, or the whole text when it is shorter.
std::string first_chars(const std::string& text, std::size_t count);

// The last `count` characters, or the whole text when it is shorter.
std::string last_chars(const std::string& text, std::size_t count);

// Characters from the 1-based position `first`, at most `count` of them;
// only those that exist.
std::string middle_chars(const std::string& text, std::size_t first, std::size_t count);

// A whole number written in decimal, minus sign in front when negative, no
// leading blank. `whole` must already hold no fraction; it may be larger than
// any integer type (numeric_value can yield such values), so it is formatted
// as a double. Infinities are written as the largest finite double would be.
std::string whole_number_text(double whole);
