// Row 24, the message row: R says which report file the entry went to, and
// the next command blanks whatever message the last one left there.
#include <gtest/gtest.h>

#include <string>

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

TEST(MessageRow, AnRThatWritesNothingShowsNothing) {
    ScratchFolder folder;
    EXPECT_EQ(message_after(std::string(kDefaultStartUp) + "b1200\nr3\n"), kBlankRow);
}

TEST(MessageRow, TheNextCommandBlanksItAndAKeyWithoutOneDoesNot) {
    ScratchFolder folder;
    std::string written = std::string(kDefaultStartUp) + kEvent;
    EXPECT_EQ(message_after(written + "k").substr(0, 16), "Entry written to");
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

}  // namespace
