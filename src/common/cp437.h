// Code page 437, the 8-bit character set of the program's texts and font.
#pragma once

#include <cstdint>
#include <string>

// The code page 437 bytes of a UTF-8 text; characters without a code page
// 437 form, and malformed sequences, are left out.
std::string cp437_from_utf8(const std::string& utf8);
