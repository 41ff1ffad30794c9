// Row 24, the message row: R says which report file the entry went to, and
// the next command blanks whatever message the last one left there.
#include "screen/message_row.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "headless/headless_backend.h"
#include "test_support.h"

namespace {

constexpr int kMessageRow = 24;
const std::string kBlankRow(80, ' ');
constexpr char kEvent[] = "b1200\ne1219\np1205\nr3\n";

std::string message_after(const std::string& script) {
    return row_text(run_headless(script).last_grid(), kMessageRow);
}

TEST(MessageRow, AWrittenEntryNamesItsReportFile) {
    ScratchFolder folder;
    std::string script = "12\n\n24.0\n1998\n3\n15\n" + std::string(kEvent);
    HeadlessRun run = run_headless(script);
    std::string row = row_text(run.last_grid(), kMessageRow);
    EXPECT_EQ(row, "Entry written to A12NXX.dat" + std::string(80 - 27, ' '));
    EXPECT_EQ(run.last_grid().cells[kMessageRow - 1][0].colour, 12);
    EXPECT_FALSE(read_file_bytes("A12NXX.dat").empty());
    // The name is the report file's, which after start-up takes N and the
    // station code's last two letters; after S, the whole code.
    std::string kbc = "12\nkbc\n24.0\n1998\n3\n15\n" + std::string(kEvent);
    EXPECT_EQ(message_after(kbc).substr(0, 28), "Entry written to A12NBC.dat ");
    std::string after_s = message_after(kbc + "skbc\n24.0\n" + kEvent);
    EXPECT_NE(after_s.find("entry written to A12KBC.dat"), std::string::npos) << after_s;
    EXPECT_FALSE(read_file_bytes("A12KBC.dat").empty());
}

TEST(MessageRow, AnRThatWritesNothingSaysWhichTimesAreMissing) {
    ScratchFolder folder;
    EXPECT_EQ(message_after(std::string(kDefaultStartUp) + "b1200\nr3\n"),
              "Entry not written: no end or peak time yet." + std::string(37, ' '));
    EXPECT_FALSE(std::filesystem::exists("AXXNXX.dat"));
}

TEST(MessageRow, TheNextCommandBlanksItAndAKeyWithoutOneDoesNot) {
    ScratchFolder folder;
    std::string written = std::string(kDefaultStartUp) + kEvent;
    EXPECT_EQ(message_after(written + "j").substr(0, 16), "Entry written to");
    for (const char* next : {"{up}", "{left}", "b", "h ", "y\n"})
        EXPECT_EQ(message_after(written + next), kBlankRow) << next;
    // Blanked as the command starts, while its question is still open.
    EXPECT_EQ(message_after(written + "e"), kBlankRow);
}

TEST(MessageRow, TheLoadsMessageGoesAtTheNextCommandToo) {
    ScratchFolder folder;
    write_file_bytes("odd.txt", "10 1\r\n11 2\r\n12");
    std::string loaded = std::string(kDefaultStartUp) + "nodd.txt\n";
    EXPECT_EQ(message_after(loaded).substr(0, 20), "The data end inside ");
    EXPECT_EQ(message_after(loaded + "{down}"), kBlankRow);
}

// Every command writes row 24 through one routine: cut to 80 cells, padded
// over a longer message before it, and blanked once by the next command.
TEST(MessageRow, TheRowIsWrittenCutPaddedAndBlankedOnce) {
    HeadlessBackend backend({});
    Display display(backend);
    MessageRow row;
    std::string long_message;
    for (int i = 0; i < 10; ++i) long_message += "message" + std::to_string(i) + " ";
    show_message(display, row, long_message);  // 90 characters
    EXPECT_EQ(row_text(read_text_grid(display.canvas), 24), long_message.substr(0, 80));
    EXPECT_TRUE(row.shown);
    show_message(display, row, "Short");
    EXPECT_EQ(row_text(read_text_grid(display.canvas), 24), "Short" + std::string(75, ' '));
    blank_message(display, row);
    EXPECT_EQ(row_text(read_text_grid(display.canvas), 24), kBlankRow);
    EXPECT_FALSE(row.shown);
    // What the row holds without a message of a command is not the next
    // command's to blank.
    write_line_at(display, 24, 1, "kept");
    blank_message(display, row);
    EXPECT_EQ(row_text(read_text_grid(display.canvas), 24).substr(0, 4), "kept");
}

// Row 24 after a load is the load's, even when it said nothing: the guides'
// note of the day's flares, read again for the new recording's folder, does
// not come over it.
TEST(MessageRow, ASilentLoadWithTheGuidesOnLeavesTheRowBlank) {
    ScratchFolder folder;
    std::filesystem::create_directory("other");
    for (const char* name : {"day.txt", "other/day.txt"})
        write_file_bytes(name, "10 1\r\n11 2\r\n");
    write_file_bytes("20141027events.txt", ":Product: 20141027events.txt\n:Date: 2014 10 27\n");
    std::string guides_on = "12\n\n24.0\n2014\n10\n27\nnday.txt\ng";
    EXPECT_EQ(message_after(guides_on).substr(0, 18), "20141027events.txt");
    EXPECT_EQ(message_after(guides_on + "nother/day.txt\n"), kBlankRow);
}

// Text from files reaches row 24 with its control characters as escapes:
// a series name and a flare list's broken class that hold ESC and BEL.
TEST(MessageRow, ControlCharactersFromFilesAreShownAsEscapes) {
    ScratchFolder folder;
    write_file_bytes("day.csv",
                     "Date and Time,\x1b]0;PWNED\x07,NLK,\n"
                     "2014-10-27T12:00:00.000Z,-62.5,-70.1,\n"
                     "2014-10-27T12:00:05.000Z,-62.4,-70.0,\n");
    write_file_bytes("20141027events.txt",
                     ":Date: 2014 10 27\n5910       0006   0034      0044  G15  5   XRA  1-8A      "
                     "M\x1b[2J    1.0E-01\n");
    struct EscapeCase {
        const char* keys;  // after the start-up answers and the load
        std::string row_24_start;
    };
    const EscapeCase cases[] = {
        {"", "Series \\x1b]0;PWNED\\x07 loaded; also NLK."},
        {"g", "20141027events.txt has no flare that can be read (line 2: the class \"M\\x1b[2J"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string row = message_after("\n\n\n2014\n10\n27\nnday.csv\n" + std::string(c.keys));
        EXPECT_EQ(row.substr(0, c.row_24_start.size()), c.row_24_start) << row;
        EXPECT_EQ(row.find_first_of("\x1b\x07"), std::string::npos) << row;
    }
}

// The month, day and year are checked by value and kept as typed: what is
// not the date code's digits is said on row 24, with the code it gives,
// after M, D or Y and at the end of start-up; the report writes it as kept.
TEST(MessageRow, ADateKeptAsTypedButNotAsDigitsIsWarned) {
    struct DateCase {
        std::string keys;
        std::string row_24;
    };
    const std::string start_up = "12\n\n24.0\n1998\n3\n15\n";
    const DateCase cases[] = {
        {start_up + "m3x\n", "Month \"3x\" kept as typed: date code 983x15."},
        {start_up + "m+3\n", "Month \"+3\" kept as typed: date code 98+315."},
        {start_up + "m3.0\n", "Month \"3.0\" kept as typed: date code 983.015."},
        {start_up + "m1e1\n", "Month \"1e1\" kept as typed: date code 981e115."},
        {start_up + "m12.9\n", "Month \"12.9\" kept as typed: date code 9812.915."},
        {start_up + "d1e1\n", "Day \"1e1\" kept as typed: date code 98031e1."},
        {start_up + "y98\n", "Year \"98\" kept as typed: date code 0315."},
        {"12\n\n24.0\n1998\n3x\n15\n", "Month \"3x\" kept as typed: date code 983x15."},
        // R says it too, as it names the report file.
        {start_up + "m3x\n" + kEvent,
         "Entry written to A12NXX.dat with date code 983x15 as typed: T reviews it."},
        {start_up + "m3\n", ""},
        {start_up + "m12\nd07\n", ""},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.keys);
        ScratchFolder folder;
        std::string row = message_after(c.keys);
        EXPECT_EQ(row, c.row_24 + std::string(80 - c.row_24.size(), ' '));
    }
}

}  // namespace
