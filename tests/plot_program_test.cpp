// The N command, the plot and the arrows, driven through the whole program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

std::string load_keys(const std::string& name) {
    return std::string(kDefaultStartUp) + "n" + name + "\n";
}

// Number pairs at times 0, step, 2 step ... hours, with levels 1 to 5 in turn.
std::string long_recording(int samples, double step_h = 0.01) {
    std::string text;
    for (int i = 0; i < samples; ++i)
        text += std::to_string(i * step_h) + " " + std::to_string(1 + i % 5) + "\r\n";
    return text;
}

int count_pixels(const Canvas& canvas, int colour) {
    int count = 0;
    for (int y = 176; y <= 286; ++y)
        for (int x = 30; x <= 630; ++x) count += pixel_at(canvas, x, y) == colour;
    return count;
}

TEST(PlotProgram, ThreeSamplesGiveTheirPointsTheCursorAndTheReadOut) {
    ScratchFolder folder;
    write_file_bytes("three.txt", "10 1\r\n11 2\r\n12 4\r\n");
    HeadlessRun run = run_headless(load_keys("three.txt"));
    // Levels 1, 2, 4 scale to 1.225, 2.45 and 4.9. Times 10 to 12 span x 30
    // to 630 (300 px an hour); y = 176 + (5 - level) * 22, rounded.
    const Canvas& c = run.last_page();
    EXPECT_EQ(pixel_at(c, 30, 259), 7);   // 176 + 3.775 * 22 = 259.05
    EXPECT_EQ(pixel_at(c, 330, 232), 7);  // 176 + 2.55 * 22 = 232.1
    EXPECT_EQ(pixel_at(c, 630, 178), 7);  // 176 + 0.1 * 22 = 178.2
    // The cursor on sample 1 (floor(2 / 2)): x 330, red from level 2.95 (y 221)
    // up to 5 (y 176) and from 1.95 (y 243) down to 0 (y 286).
    for (int y = 176; y <= 286; ++y) {
        int expected = y == 232 ? 7 : (y <= 221 || y >= 243) ? 12 : 0;
        EXPECT_EQ(pixel_at(c, 330, y), expected) << "y " << y;
    }
    EXPECT_EQ(count_pixels(c, 7), 3);
    EXPECT_EQ(count_pixels(c, 12), (221 - 176 + 1) + (286 - 243 + 1));
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 8, 18, 23), "three.txt              ");
    EXPECT_EQ(cells_text(grid, 12, 47, 7), "1100   ");
    EXPECT_EQ(cells_text(grid, 12, 63, 5), "2.45 ");
    EXPECT_EQ(grid.cells[12 - 1][47 - 1].colour, 12);
    EXPECT_EQ(run.state.loaded.table.last_index, 2);
    EXPECT_EQ(run.state.form.data_file_name, "three.txt");
}

std::string padded_row(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

TEST(PlotProgram, ANameThatDoesNotOpenIsNotFoundAndRow24SaysWhy) {
    ScratchFolder folder;
    std::filesystem::create_directory("folder");
    write_file_bytes("notes.txt", "1 2\r\n");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    struct NotFoundCase {
        const char* name;
        const char* field;  // the message and its eight blanks cover 22 of its 23 cells
        const char* row_24;
    };
    const NotFoundCase cases[] = {
        // "? " and the 21 characters of the long name filled the field.
        {"no-such-recording.txt", "FILE NOT FOUND        t", "No such file: recording not loaded."},
        {"missing/day.txt", "FILE NOT FOUND         ", "No such file: recording not loaded."},
        {"notes.txt/day.txt", "FILE NOT FOUND         ", "No such file: recording not loaded."},
        {"folder", "FILE NOT FOUND         ", "Is a folder: recording not loaded."},
        {"/dev/null", "FILE NOT FOUND         ", "Not a regular file: recording not loaded."},
        {"pipe", "FILE NOT FOUND         ", "Not a regular file: recording not loaded."},
    };
    for (const NotFoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run = run_headless(load_keys(c.name));
        TextGrid grid = run.last_grid();
        EXPECT_EQ(cells_text(grid, 8, 18, 23), c.field);
        EXPECT_EQ(grid.cells[8 - 1][18 - 1].colour, 12);
        EXPECT_EQ(row_text(grid, 24), padded_row(c.row_24));
        EXPECT_EQ(grid.cells[24 - 1][0].colour, 12);
        EXPECT_EQ(run.state.form.data_file_name, c.name);
        EXPECT_EQ(run.state.loaded.table.last_index, 0);
    }
}

TEST(PlotProgram, AnUnreadableFileIsNotFoundForPermission) {
    ScratchFolder folder;
    const std::optional<OrdinaryUser> user = ordinary_user();
    if (!user) GTEST_SKIP() << "the tests run as root, and there is no user nobody to read as";
    write_file_bytes("locked.txt", "1 2\r\n3 4\r\n");
    ASSERT_EQ(::chmod("locked.txt", 0), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
    // The child cannot report to this test; it says what it saw on stderr.
    const int status = run_as(*user, [] {
        TextGrid grid = run_headless(load_keys("locked.txt")).last_grid();
        const std::string field = cells_text(grid, 8, 18, 22);
        const std::string row_24 = row_text(grid, 24);
        if (field == "FILE NOT FOUND        " &&
            row_24 == padded_row("Permission denied: recording not loaded."))
            return 0;
        std::fprintf(stderr, "field \"%s\", row 24 \"%s\"\n", field.c_str(), row_24.c_str());
        return 1;
    });
    if (status == kCouldNotSwitchUser)
        GTEST_SKIP() << "the tests run as root, which may not become the user nobody here";
    EXPECT_EQ(status, 0);
}

TEST(PlotProgram, AnEmptyFileLeavesTheQuestionAndTheNameAndSaysSo) {
    ScratchFolder folder;
    using namespace std::string_literals;
    // Empty, data that end at once with a Ctrl+Z, and nothing but NUL bytes.
    for (const std::string& bytes : {""s,
                                     "\x1A"
                                     "12:00:00   1\r\n"s,
                                     "\0\0"s}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        write_file_bytes("empty.txt", bytes);
        HeadlessRun run = run_headless(load_keys("empty.txt"));
        EXPECT_EQ(cells_text(run.last_grid(), 8, 18, 23), "? empty.txt            ");
        EXPECT_EQ(row_text(run.last_grid(), 24), padded_row("File is empty: nothing loaded."));
        EXPECT_EQ(run.state.loaded.table.last_index, 0);
    }
}

TEST(PlotProgram, AnEmptyNameBlanksTheFieldAndLeavesTheOldPlotDead) {
    ScratchFolder folder;
    write_file_bytes("day.txt", long_recording(201));
    HeadlessRun run = run_headless(load_keys("day.txt") + "n\n{right}");
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 8, 18, 23), std::string(23, ' '));
    EXPECT_EQ(run.state.loaded.table.last_index, 0);
    EXPECT_EQ(run.state.loaded.table.cursor_index, 100);  // the right arrow did nothing
    EXPECT_GT(count_pixels(run.last_page(), 7), 100);     // the old plot stays on screen
}

TEST(PlotProgram, ArrowsMoveTheCursorAndItsReadOut) {
    ScratchFolder folder;
    write_file_bytes("day.txt", long_recording(201));
    // Cursor 100; right by 50 to 150; slow, right to 151; left to 150; fast, left to 100.
    const char* moves[] = {"{right}", "{down}{right}", "{left}", "{up}{left}"};
    const int16_t cursor[] = {150, 151, 150, 100};
    const char* time[] = {"130", "131", "130", "100"};  // 1.5 h, 1.51 h, 1.5 h, 1 h
    std::string keys = load_keys("day.txt");
    for (int i = 0; i < 4; ++i) {
        keys += moves[i];
        HeadlessRun run = run_headless(keys);
        EXPECT_EQ(run.state.loaded.table.cursor_index, cursor[i]) << keys;
        EXPECT_EQ(cells_text(run.last_grid(), 12, 47, 4), std::string(time[i]) + " ") << keys;
    }
}

TEST(PlotProgram, HelpRedrawsThePointsUnderAnErasedCursor) {
    // Samples half a pixel apart (a quarter hour each over 300 hours): column
    // 330 holds sample 600 and, rounded to it as ties to even, samples 599
    // (level 5 -> 4.9, y 178) and 601 (level 2 -> 1.96, y 242.88 -> 243),
    // both outside the cursor's gap.
    ScratchFolder folder;
    write_file_bytes("day.txt", long_recording(1201, 0.25));
    HeadlessRun moved = run_headless(load_keys("day.txt") + "{right}");
    HeadlessRun redrawn = run_headless(load_keys("day.txt") + "{right}h ");  // any key leaves help
    EXPECT_EQ(pixel_at(moved.last_page(), 330, 178), 0);
    EXPECT_EQ(pixel_at(moved.last_page(), 330, 243), 0);
    EXPECT_EQ(pixel_at(redrawn.last_page(), 330, 178), 7);
    EXPECT_EQ(pixel_at(redrawn.last_page(), 330, 243), 7);
    EXPECT_EQ(count_pixels(redrawn.last_page(), 7), 1201);
    EXPECT_EQ(redrawn.state.loaded.table.cursor_index, 650);
    EXPECT_EQ(pixel_at(redrawn.last_page(), 355, 176), 12);
}

TEST(PlotProgram, ANoteOrARefusalGoesOnRow24AndTheNextLoadClearsIt) {
    ScratchFolder folder;
    write_file_bytes("zero.txt", "1 0\r\n2 0\r\n");
    write_file_bytes("day.txt", long_recording(201));
    HeadlessRun refused = run_headless(load_keys("zero.txt"));
    EXPECT_EQ(refused.last_grid().cells[24 - 1][0].colour, 12);
    EXPECT_EQ(row_text(refused.last_grid(), 24).substr(0, 33), "The largest level is 0, so the le");
    EXPECT_EQ(cells_text(refused.last_grid(), 8, 18, 23), "zero.txt               ");
    EXPECT_EQ(refused.state.loaded.table.last_index, 0);
    EXPECT_EQ(count_pixels(refused.last_page(), 7), 0);
    HeadlessRun next = run_headless(load_keys("zero.txt") + "n" + "day.txt\n");
    EXPECT_EQ(row_text(next.last_grid(), 24), std::string(80, ' '));
    EXPECT_EQ(next.state.loaded.table.last_index, 200);
}

}  // namespace
