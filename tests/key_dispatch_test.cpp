#include <gtest/gtest.h>

#include <algorithm>

#include "control/program.h"
#include "test_support.h"

namespace {

TEST(KeyCode, LettersFoldToLowerCaseAndExtendedKeysUseTheirScanCode) {
    struct Case {
        std::string key_text;
        int code;
    };
    const Case cases[] = {
        {"B", 'b'},
        {"b", 'b'},
        {"H", 104},
        {"P", 112},
        {"K", 107},
        {"M", 109},
        {"[", '['},
        {"\r", 13},
        {"\xe4", 0xe4},
        {std::string("\0H", 2), 72},
        {std::string("\0q", 2), 113},
        {std::string("\0s", 2), 115},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(key_code_of(c.key_text), c.code) << c.code;
}

TEST(CommandLoop, QuitFirstEndsWithStatusZeroAndWritesNoFile) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "q");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(run.state.report_state, 0);
    // The end sequence leaves a black page with the whole page as the viewport.
    const Canvas& end = run.end_page;
    EXPECT_TRUE(
        std::all_of(end.pixels.begin(), end.pixels.end(), [](uint8_t p) { return p == 0; }));
    EXPECT_EQ(end.viewport.x1, 0);
    EXPECT_EQ(end.viewport.y1, 0);
    EXPECT_EQ(end.viewport.x2, kPageWidth_px - 1);
    EXPECT_EQ(end.viewport.y2, kPageHeight_px - 1);
}

TEST(CommandLoop, ExtendedKeysWithALettersCodeRunThatCommand) {
    // Alt+F10 reports code 113, which is the code of q: the run ends there and
    // the keys after it are never read.
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "{x:113}zzzz");
    EXPECT_EQ(run.exit_status, 0);
    std::size_t requests_before_quit = kDefaultStartUp.size() + 1;
    EXPECT_LE(run.pages.size(), requests_before_quit);
}

TEST(CommandLoop, ArrowsChangeTheStepAndUnknownKeysDoNothing) {
    HeadlessRun slow = run_headless(std::string(kDefaultStartUp) + "k{x:59}{down}");
    EXPECT_EQ(slow.state.loaded.table.cursor_step, 1);
    HeadlessRun fast = run_headless(std::string(kDefaultStartUp) + "{down}{up}");
    EXPECT_EQ(fast.state.loaded.table.cursor_step, 50);
}

// Keys without a command leave the page and every field exactly as they
// were: a letter, a back quote, Alt+A and Enter, pressed in the middle of an
// event with a recording loaded.
TEST(CommandLoop, AKeyWithoutACommandChangesNeitherThePageNorTheForm) {
    ScratchFolder folder;
    std::string pairs;
    for (int i = 0; i < 200; ++i)
        pairs += std::to_string(10 + i * 0.01) + " " + std::to_string(1 + i % 5) + "\r\n";
    write_file_bytes("day.txt", pairs);
    const std::string before = "a12\nkbc\n24.0\n1999\n3\n15\nnday.txt\n{right}b1200\ne1219\n";
    const std::string unknown = "j`{x:30}\n";
    HeadlessRun run = run_headless(before + unknown);
    std::size_t at_unknown = script_keys(before).size();
    std::size_t after_unknown = at_unknown + script_keys(unknown).size();
    ASSERT_EQ(run.pages.size(), after_unknown + 1);
    EXPECT_TRUE(run.pages[after_unknown].pixels == run.pages[at_unknown].pixels);
    TextGrid grid = read_text_grid(run.pages[after_unknown]);
    EXPECT_EQ(cells_text(grid, 10, 15, 4), "1200");
    EXPECT_EQ(cells_text(grid, 10, 33, 4), "1219");
    EXPECT_EQ(cells_text(grid, 23, 1, 24), "40   990315  1200 1219  ");
    EXPECT_EQ(cells_text(grid, 8, 18, 7), "day.txt");
    const EventForm& f = run.state.form;
    EXPECT_EQ(f.begin_time, "1200");
    EXPECT_EQ(f.end_time, "1219");
    EXPECT_EQ(f.peak_time, "");
    EXPECT_EQ(f.rating, "");
    EXPECT_EQ(f.importance, "1-");
    EXPECT_EQ(f.begin_entered + f.end_entered + f.peak_entered, 2);
    EXPECT_EQ(run.state.loaded.table.cursor_index, 149);
    EXPECT_EQ(run.state.loaded.table.cursor_step, 50);
    EXPECT_EQ(run.state.report_state, 0);
}

TEST(CommandLoop, ClosingTheSessionEndsLikeQuit) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(kDefaultStartUp);  // the keys run out: window closed
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
