// Code page 437 and UTF-8: the screen's characters and the file system's names.
#include "common/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437, EveryCodeGoesToUtf8AndBack) {
    std::string all;
    for (int code = 32; code < 256; ++code)
        if (code != 127) all += static_cast<char>(code);  // DEL is no typed character
    std::string utf8 = utf8_from_cp437(all);
    EXPECT_EQ(cp437_from_utf8(utf8), all);
    // ASCII stays, and a few well-known letters and signs.
    EXPECT_EQ(utf8_from_cp437("day-1.txt"), "day-1.txt");
    EXPECT_EQ(utf8_from_cp437("\x82"), "\xC3\xA9");      // é
    EXPECT_EQ(utf8_from_cp437("\xE1"), "\xC3\x9F");      // ß
    EXPECT_EQ(utf8_from_cp437("\x9E"), "\xE2\x82\xA7");  // ₧, three bytes
    EXPECT_EQ(utf8_from_cp437("r\x94"
                              "d.csv"),
              "r\xC3\xB6"
              "d.csv");  // röd.csv
}

}  // namespace
