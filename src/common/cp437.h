// Code page 437, the 8-bit character set of the program's texts and font.
#pragma once

#include <cstdint>
#include <string>

// The code page 437 byte of a Unicode character, or -1 when it has none.
int cp437_from_unicode(char32_t code_point);

// The Unicode character a code page 437 byte shows (graphic forms for 1-31 and 127).
char32_t unicode_from_cp437(uint8_t code);

// The code page 437 bytes of a UTF-8 text; characters without a code page
// 437 form, and malformed sequences, are left out.
std::string cp437_from_utf8(const std::string& utf8);
