// Typing an answer for the user: the line typed must read back, through the
// field read, as exactly the answer, or be refused when no line can.
#include "control/typed_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/key_codes.h"
#include "screen/field_read.h"

namespace {

TEST(TypedKeys, TheTypedLineReadsBackAsTheItem) {
    const std::pair<std::string, std::string> kLines[] = {
        {"day.txt", "day.txt"},
        {"/home/obs/2014-10-27 NAA.txt", "/home/obs/2014-10-27 NAA.txt"},
        {"a,b.txt", "\"a,b.txt\""},
        {" lead.txt", "\" lead.txt\""},
        {"\tlead.txt", "\"\tlead.txt\""},
        {"trail.txt ", "\"trail.txt \""},
        {"\"quoted", ""},  // a leading quote needs the quotes it cannot have
        {"say\"so\".txt", "say\"so\".txt"},
        {"caf\xe9.txt", "caf\xe9.txt"},
        {"tab\tend\t", "tab\tend\t"},
        {"a,\"b", ""},
        {"line\nfeed", ""},
        {"bell\a", ""},
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(253, 'x') + ",", ""},  // 256 characters with its quotes
        {std::string(252, 'x') + ",", "\"" + std::string(252, 'x') + ",\""},
    };
    for (const auto& [item, expected] : kLines) {
        std::optional<std::string> line = line_typing_item(item);
        if (expected.empty()) {
            EXPECT_FALSE(line) << item;
            continue;
        }
        ASSERT_TRUE(line) << item;
        EXPECT_EQ(*line, expected);
        EXPECT_EQ(split_field_item(*line), item);
    }
}

// Every text of up to four characters from the awkward ones: what is typed
// reads back, and a refusal is only for a quote in a text that needs quotes.
TEST(TypedKeys, EveryShortTextOfAwkwardCharactersRoundTrips) {
    const std::string alphabet = "a ,\"\t";
    int refused = 0;
    for (int length = 0; length <= 4; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i) count *= static_cast<int>(alphabet.size());
        for (int n = 0; n < count; ++n) {
            std::string item;
            for (int i = 0, rest = n; i < length; ++i, rest /= static_cast<int>(alphabet.size()))
                item += alphabet[static_cast<std::size_t>(rest) % alphabet.size()];
            std::optional<std::string> line = line_typing_item(item);
            if (!line) {
                ++refused;
                EXPECT_NE(item.find('"'), std::string::npos) << "[" << item << "]";
                continue;
            }
            EXPECT_EQ(split_field_item(*line), item)
                << "[" << item << "] typed as [" << *line << "]";
        }
    }
    EXPECT_GT(refused, 0);
}

// A file name from the command line is typed in the characters the screen
// shows, when it has them all, and those read back to the same UTF-8 name.
TEST(TypedKeys, AFileNameIsTypedInTheScreensCharacters) {
    const std::string e_acute = "\xc3\xa9";  // é in UTF-8; 0x82 in code page 437
    const std::pair<std::string, std::string> kNames[] = {
        {"day.txt", "day.txt"},
        {"caf" + e_acute + ".txt", "caf\x82.txt"},
        {"\xc3\x84, \xc3\x96.txt", "\"\x8e, \x99.txt\""},  // Ä, Ö.txt: quoted
        {"\xe2\x96\x91\xce\xb1.txt", "\xb0\xe0.txt"},      // ░α.txt
        {"snow\xe2\x98\x83.txt", "snow\xe2\x98\x83.txt"},  // ☃ has no form: as it is
        {"caf" + e_acute + "\xe2\x98\x83", "caf" + e_acute + "\xe2\x98\x83"},  // nor any part
        {"caf\xe9.txt", "caf\xe9.txt"},  // not UTF-8: as it is
        {"bell\a" + e_acute, ""},
        {"a,\"" + e_acute, ""},
    };
    for (const auto& [name, expected] : kNames) {
        std::optional<std::string> line = line_typing_file_name(name);
        if (expected.empty()) {
            EXPECT_FALSE(line) << name;
            continue;
        }
        ASSERT_TRUE(line) << name;
        EXPECT_EQ(*line, expected) << name;
    }
    // The limit of a typed line counts the screen's characters: 255 é
    // (510 bytes of UTF-8) can be typed, 256 cannot.
    std::string long_name;
    for (int i = 0; i < 255; ++i) long_name += e_acute;
    EXPECT_EQ(line_typing_file_name(long_name), std::string(255, '\x82'));
    EXPECT_FALSE(line_typing_file_name(long_name + e_acute));
}

TEST(TypedKeys, EachCharacterIsOneKeyAndEnterEndsTheLine) {
    std::vector<std::string> keys = keys_typing_line("a,\xe9");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], "a");
    EXPECT_EQ(keys[1], ",");
    EXPECT_EQ(keys[2], "\xe9");
    EXPECT_EQ(keys[3], std::string(1, key_char::enter));
}

}  // namespace
