#include <gtest/gtest.h>

#include <algorithm>

#include "control/control.h"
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
    EXPECT_EQ(slow.state.table.cursor_step, 1);
    HeadlessRun fast = run_headless(std::string(kDefaultStartUp) + "{down}{up}");
    EXPECT_EQ(fast.state.table.cursor_step, 50);
}

TEST(CommandLoop, ClosingTheSessionEndsLikeQuit) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(kDefaultStartUp);  // the keys run out: window closed
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
