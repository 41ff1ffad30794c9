#include "screen/field_read.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "test_support.h"

namespace {

TEST(FieldItem, SplitsOneItemOrRefusesTheLine) {
    struct Case {
        const char* line;
        const char* item;  // nullptr: "Redo from start"
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"  abc  ", "abc"},
        {"\t\n abc", "abc"},
        {"a b\t", "a b\t"},
        {"\"a,b\"", "a,b"},
        {"\" padded \"", " padded "},
        {"\"open quote", "open quote"},
        {"\"x\"   ", "x"},
        {"\"x\"y", nullptr},
        {"a,b", nullptr},
        {"a,", nullptr},
        {",", nullptr},
        {"\"x\",y", nullptr},
        {"\"\"", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> item = split_field_item(c.line);
        if (c.item) {
            ASSERT_TRUE(item.has_value()) << c.line;
            EXPECT_EQ(*item, c.item) << c.line;
        } else {
            EXPECT_FALSE(item.has_value()) << c.line;
        }
    }
}

struct ReadResult {
    std::string field;
    TextGrid grid;
};

ReadResult read_with_keys(const char* script, int row = 5, int column = 10,
                          const std::string& offered = {}) {
    HeadlessBackend backend(script_keys(script));
    Display display(backend);
    set_text_colour(display, 12);
    place_cursor(display, row, column);
    ReadResult result;
    result.field = "old";
    read_field_text(display, result.field, offered);
    result.grid = read_text_grid(display.canvas);
    return result;
}

TEST(ReadFieldText, AsksEchoesAndEditsTheLine) {
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"abc\n", "abc"},
        {"abc{bs}d\n", "abd"},
        {"abc{left}{left}X\n", "aXbc"},
        {"abc{home}{del}\n", "bc"},
        {"abc{home}Z{end}Y\n", "ZabcY"},
        {"abc{esc}xy\n", "xy"},
        {"{bs}{del}{left}q\n", "q"},
        {"a{f1}{x:59}b\x01\n", "ab"},
        {"\n", ""},
    };
    for (const Case& c : cases) {
        ReadResult r = read_with_keys(c.keys);
        EXPECT_EQ(r.field, c.field) << c.keys;
        EXPECT_EQ(cells_text(r.grid, 5, 10, 2 + static_cast<int>(r.field.size())), "? " + r.field);
        EXPECT_EQ(r.grid.cells[5 - 1][10 - 1].colour, 12);
    }
}

// An offered answer: typing replaces it, so the same keys give the same
// answer with or without it; Enter takes it; an editing key edits it.
TEST(ReadFieldText, TypingReplacesAnOfferedAnswerAndEditingKeysEditIt) {
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"4567.89\n", "4567.89"},
        {"\n", "00.0"},
        {"7{left}8\n", "87"},
        {"{bs}5\n", "00.5"},
        {"{left}9\n", "00.90"},
        {"{right}5\n", "00.05"},
        {"{home}1\n", "100.0"},
        {"{end}5\n", "00.05"},
        {"{home}{del}\n", "0.0"},
        {"{ins}5\n", "00.05"},
        {"{esc}7\n", "7"},
        {"{f1}\x01"
         "7\n",
         "7"},  // keys that do nothing in the line leave the offer standing
    };
    for (const Case& c : cases) {
        ReadResult r = read_with_keys(c.keys, 5, 10, "00.0");
        EXPECT_EQ(r.field, c.field) << c.keys;
        // What the offer showed and the answer no longer covers is blank.
        std::string shown = "? " + std::string(c.field);
        shown.resize(std::max<std::size_t>(shown.size(), 6), ' ');
        EXPECT_EQ(cells_text(r.grid, 5, 10, static_cast<int>(shown.size())), shown) << c.keys;
    }
    // Not offered again after "Redo from start": the next line starts empty.
    ReadResult redo = read_with_keys("{end},\n1\n", 5, 10, "00.0");
    EXPECT_EQ(redo.field, "1");
}

// Text beside the line is overwritten only where typed characters have
// stood: the caret past the end of the line does not wipe the cell under it.
TEST(ReadFieldText, TheCaretLeavesTheCellUnderItAsItWas) {
    struct Case {
        const char* keys;
        const char* row_from_column_10;
    };
    const Case cases[] = {
        {"abc\n", "? abcXYZ"},        {"ab\n", "? ab XYZ"}, {"abc{home}{end}\n", "? abcXYZ"},
        {"abcd{bs}\n", "? abc YZ"},  // a typed character deleted leaves a blank
        {"abcde{esc}\n", "?      Z"},
    };
    for (const Case& c : cases) {
        HeadlessBackend backend(script_keys(c.keys));
        Display display(backend);
        set_text_colour(display, 12);
        write_line_at(display, 5, 15, "XYZ");
        place_cursor(display, 5, 10);
        std::string field;
        read_field_text(display, field);
        TextGrid grid = read_text_grid(display.canvas);
        EXPECT_EQ(cells_text(grid, 5, 10, 8), c.row_from_column_10) << c.keys;
    }
}

TEST(ReadFieldText, KeepsAtMost255Characters) {
    std::string keys(300, 'x');
    keys += "\n";
    ReadResult r = read_with_keys(keys.c_str(), 1, 1);
    EXPECT_EQ(r.field, std::string(255, 'x'));
}

TEST(ReadFieldText, RefusedLineGetsRedoFromStartBelowAndIsAskedAgain) {
    ReadResult r = read_with_keys("a,b\nok\n");
    EXPECT_EQ(r.field, "ok");
    EXPECT_EQ(cells_text(r.grid, 5, 10, 5), "? a,b");  // the refused line stays
    EXPECT_EQ(cells_text(r.grid, 6, 1, 15), "Redo from start");
    EXPECT_EQ(cells_text(r.grid, 7, 1, 4), "? ok");
}

}  // namespace
