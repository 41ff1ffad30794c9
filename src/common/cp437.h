// Code page 437, the 8-bit character set of the program's texts and font.
#pragma once

#include <cstdint>
#include <string>

// The code page 437 bytes of a UTF-8 text; characters without a code page
// 437 form, and malformed sequences, are left out.
std::string cp437_from_utf8(const std::string& utf8);

// The UTF-8 text of code page 437 bytes: the way back, for names typed on the
// screen that the file system holds in UTF-8. Codes below 128 stay as they are.
std::string utf8_from_cp437(const std::string& cp437);
