// Whole runs of the program on the headless back end, down to the report file.
#include <gtest/gtest.h>

#include "control/program.h"
#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "test_support.h"

namespace {

// Observer 12, default station, frequency 24.0, date 1998-03-15.
constexpr const char* kStartUp = "12\n\n24.0\n1998\n3\n15\n";
constexpr const char* kTwoEvents = "b1200\ne1219\np1205\nr3\nb1300d\ne1350\np1310u\nr4\n";

TEST(ProgramRun, TwoEventsAndQuitGiveHeaderEntriesAndEndMarker) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(std::string(kStartUp) + kTwoEvents + "q");
    EXPECT_EQ(run.exit_status, kExitNormal);
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kTwoEventReport);
}

TEST(ProgramRun, ARunClosedInsideAFieldStillEndsTheReport) {
    ScratchFolder folder;
    // The keys run out while the begin time of a second event is half typed.
    HeadlessRun run = run_headless(std::string(kStartUp) + "b1200\ne1219\np1205\nr3\nb13");
    EXPECT_EQ(run.exit_status, kExitNormal);
    std::string report = read_file_bytes("A12NXX.dat");
    std::string two_events = kTwoEventReport;
    EXPECT_EQ(report,
              two_events.substr(0, two_events.find("40   980315  1300")) + "-- end report --\r\n");
}

TEST(ProgramRun, RWithoutACompleteEventWritesNothing) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(std::string(kStartUp) + "b1200\ne1219\nr3\nq");
    EXPECT_EQ(run.exit_status, kExitNormal);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ProgramRun, AReportThatCannotBeWrittenEndsTheRunWithTheLinesOnStderr) {
    ScratchFolder folder;
    std::filesystem::create_directory("A12NXX.dat");  // a folder where the file should be
    testing::internal::CaptureStderr();
    HeadlessRun run = run_headless(std::string(kStartUp) + "b1200\ne1219\np1205\nr3\n ");
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_status, kExitReportFailure);
    EXPECT_NE(errors.find("Path/File access error"), std::string::npos) << errors;
    EXPECT_NE(errors.find("A12NXX.dat"), std::string::npos) << errors;
    EXPECT_NE(
        errors.find("40   980315  1200 1219 1205                 1-    3XX24              A12"),
        std::string::npos)
        << errors;
    // The report waits on the screen for a key: the page of the last key request.
    TextGrid grid = run.last_grid();
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += row_text(grid, row) + "\n";
    EXPECT_NE(screen.find("Path/File access error"), std::string::npos) << screen;
    EXPECT_NE(screen.find("40   980315  1200 1219 1205"), std::string::npos) << screen;
    EXPECT_TRUE(std::filesystem::is_directory("A12NXX.dat"));
}

// Each report file of the run can be sent off as it stands: its own header
// of the run before its first entry, its entries, and the end marker.
TEST(ProgramRun, EveryReportFileOfTheRunGetsItsHeaderAndEndMarker) {
    ScratchFolder folder;
    const std::string changed =
        "Observer or station changed: entry written to A34NXX.dat with its own header.";
    struct Step {
        const char* keys;
        std::string row_24;  // after the keys
    };
    const std::string a12 = "Entry written to A12NXX.dat", a34 = "Entry written to A34NXX.dat";
    const Step steps[] = {
        {"b1200\ne1219\np1205\nr3\n", a12},             // the run's first entry: its header
        {"b1230\ne1240\np1235\nr3\n", a12},             // the same file
        {"o34\nb1300d\ne1350\np1310u\nr4\n", changed},  // another file
        {"b1400\ne1410\np1405\nr3\n", a34},             // its second entry
        {"o12\nb1500\ne1510\np1505\nr3\n", a12},        // back to the file with the header
    };
    std::string keys = kStartUp;
    for (const Step& step : steps) {
        keys += step.keys;
        SCOPED_TRACE(keys);
        std::filesystem::remove("A12NXX.dat");
        std::filesystem::remove("A34NXX.dat");
        HeadlessRun run = run_headless(keys);
        EXPECT_EQ(row_text(run.last_grid(), 24),
                  step.row_24 + std::string(80 - step.row_24.size(), ' '));
    }
    // The files of the whole run; the keys ran out, and the run ended as Q
    // ends it.
    EXPECT_EQ(read_file_bytes("A12NXX.dat"),
              "KESTA Sudden Ionospheric Disturbance Report\r\n"
              "Observer: A12   03/98\r\n"
              "\r\n"
              "\r\n"
              "40   980315  1200 1219 1205                 1-    3XX24              A12  \r\n"
              "\r\n"
              "40   980315  1230 1240 1235                 1-    3XX24              A12  \r\n"
              "\r\n"
              "40   980315  1500 1510 1505                 1-    3XX24              A12  \r\n"
              "\r\n"
              "-- end report --\r\n");
    EXPECT_EQ(read_file_bytes("A34NXX.dat"),
              "KESTA Sudden Ionospheric Disturbance Report\r\n"
              "Observer: A34   03/98\r\n"
              "\r\n"
              "\r\n"
              "40   980315  1300D1350 1310U                2+    4XX24              A34  \r\n"
              "\r\n"
              "40   980315  1400 1410 1405                 1-    3XX24              A34  \r\n"
              "\r\n"
              "-- end report --\r\n");
}

// The only entry of a later file, withdrawn on the review page, takes that
// file's header with it, and that file then gets no end marker; written
// again, it comes with the header once more.
TEST(ProgramRun, WithdrawingALaterFilesOnlyEntryTakesItsHeader) {
    ScratchFolder folder;
    const std::string a12_report =
        "KESTA Sudden Ionospheric Disturbance Report\r\nObserver: A12   03/98\r\n\r\n\r\n"
        "40   980315  1200 1219 1205                 1-    3XX24              A12  \r\n\r\n"
        "-- end report --\r\n";
    const std::string keys =
        std::string(kStartUp) + "b1200\ne1219\np1205\nr3\no34\nb1300\ne1350\np1310\nr4\ntwy";
    run_headless(keys);
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), a12_report);
    EXPECT_EQ(read_file_bytes("A34NXX.dat"), "");
    std::filesystem::remove("A12NXX.dat");
    std::filesystem::remove("A34NXX.dat");
    run_headless(keys + "r4\n");
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), a12_report);
    EXPECT_EQ(read_file_bytes("A34NXX.dat"),
              "KESTA Sudden Ionospheric Disturbance Report\r\nObserver: A34   03/98\r\n\r\n\r\n"
              "40   980315  1300 1350 1310                 2+    4XX24              A34  \r\n\r\n"
              "-- end report --\r\n");
}

// Typed codes that would put a path separator into the report's name: the
// entry is refused on row 24, no file or folder is made, and the event is
// still there for R once the code is changed.
TEST(ProgramRun, AReportNameWithAPathSeparatorIsRefusedOnRow24) {
    struct NameCase {
        const char* change;  // the command that types the code
        const char* refused_name;
        const char* fixed;  // the command that changes it back
        const char* written_name;
    };
    const NameCase cases[] = {
        {"sa/b\n\n", "A12A/B.dat", "snaa\n\n", "A12NAA.dat"},
        {"o/1\n", "A/1NXX.dat", "o12\n", "A12NXX.dat"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.change);
        ScratchFolder folder;
        const std::string refused = std::string(kStartUp) + c.change + "b1200\ne1219\np1205\nr3\n";
        HeadlessRun run = run_headless(refused);
        const std::string reason = std::string("Entry not written: the report file name ") +
                                   c.refused_name + " holds a /. Change O or S.";
        EXPECT_EQ(row_text(run.last_grid(), 24), reason + std::string(80 - reason.size(), ' '));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        run = run_headless(refused + c.fixed + "r3\nq");
        EXPECT_NE(read_file_bytes(c.written_name).find("1200 1219 1205"), std::string::npos);
    }
}

// The display is lost while the program waits for key `lost_at` of the
// script: the run ends there as the window's lost-connection handler ends it.
struct LostDisplay {
    int status = -1;
    std::string report;  // the report file right after
};

LostDisplay lose_display_at_key(const std::string& script, std::size_t lost_at) {
    ProgramState state;
    HeadlessBackend backend(script_keys(script));
    LostDisplay lost;
    backend.on_key_request = [&](const Canvas&, std::size_t index) {
        if (index != lost_at) return;
        lost.status = end_run_without_display(state);
        lost.report = read_file_bytes("A12NXX.dat");
    };
    Display display(backend);
    run_program(display, state);
    return lost;
}

// After O or S names another report file, the end of the run closes every
// file an entry of the run went to, and makes no file for a name that got
// no entry: whether by Q, by keys running out (a closed session) or by a
// lost display.
TEST(ProgramRun, TheEndMarkerGoesToEveryFileOfTheRunsEntriesAndNoOther) {
    const std::string first_entry = "b1200\ne1219\np1205\nr3\n";
    const std::string second_entry = "b1300d\ne1350\np1310u\nr4\n";
    const std::string two_events = kTwoEventReport;
    const std::string a12_report =
        two_events.substr(0, two_events.find("40   980315  1300")) + "-- end report --\r\n";
    const std::string a34_report =
        "KESTA Sudden Ionospheric Disturbance Report\r\nObserver: A34   03/98\r\n\r\n\r\n"
        "40   980315  1300D1350 1310U                2+    4XX24              A34  \r\n\r\n"
        "-- end report --\r\n";
    struct EndCase {
        std::string keys;  // after the start-up answers
        const char* other_file;
        std::string other_report;  // empty: no such file
        bool lose_display;
    };
    const EndCase cases[] = {
        {first_entry + "o34\nq", "A34NXX.dat", "", false},
        {first_entry + "snaa\nq", "A12NAA.dat", "", false},
        {first_entry + "o34\nb13", "A34NXX.dat", "", false},
        {first_entry + "o34\nb13", "A34NXX.dat", "", true},
        {first_entry + "o34\n" + second_entry + "q", "A34NXX.dat", a34_report, false},
        {first_entry + "o34\n" + second_entry + "b14", "A34NXX.dat", a34_report, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.keys + (c.lose_display ? " (display lost)" : ""));
        ScratchFolder folder;
        const std::string script = std::string(kStartUp) + c.keys;
        // The files as the run's end left them (a lost display ends the
        // process right after its handler).
        std::string a12, other;
        bool other_made = false;
        auto take_files = [&] {
            a12 = read_file_bytes("A12NXX.dat");
            other_made = std::filesystem::exists(c.other_file);
            if (other_made) other = read_file_bytes(c.other_file);
        };
        ProgramState state;
        HeadlessBackend backend(script_keys(script));
        backend.on_key_request = [&](const Canvas&, std::size_t index) {
            if (!c.lose_display || index != script_keys(script).size() - 1) return;
            EXPECT_EQ(end_run_without_display(state), kExitDisplayLost);
            take_files();
        };
        Display display(backend);
        EXPECT_EQ(run_program(display, state), kExitNormal);
        if (!c.lose_display) take_files();
        EXPECT_EQ(a12, a12_report);
        EXPECT_EQ(other_made, !c.other_report.empty());
        EXPECT_EQ(other, c.other_report);
    }
}

TEST(ProgramRun, ALostDisplayEndsTheReportLikeQ) {
    ScratchFolder folder;
    // Lost while the begin time of a second event is half typed (at its "3").
    std::string script = std::string(kStartUp) + "b1200\ne1219\np1205\nr3\nb13";
    LostDisplay lost = lose_display_at_key(script, script_keys(script).size() - 1);
    EXPECT_EQ(lost.status, kExitDisplayLost);
    std::string two_events = kTwoEventReport;
    EXPECT_EQ(lost.report,
              two_events.substr(0, two_events.find("40   980315  1300")) + "-- end report --\r\n");
}

TEST(ProgramRun, ALostDisplayWritesNothingBeforeAnEntryOrAfterTheEndSequence) {
    ScratchFolder folder;
    std::string no_entry = std::string(kStartUp) + "b1200\ne12";
    LostDisplay lost = lose_display_at_key(no_entry, script_keys(no_entry).size() - 1);
    EXPECT_EQ(lost.status, kExitDisplayLost);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // The end sequence has run (Q): the marker is there once, not twice.
    std::string quit = std::string(kStartUp) + kTwoEvents + "q";
    ProgramState state;
    HeadlessBackend backend(script_keys(quit));
    Display display(backend);
    run_program(display, state);
    EXPECT_EQ(end_run_without_display(state), kExitDisplayLost);
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kTwoEventReport);
}

TEST(ProgramRun, ClosingTheSessionDuringALongLoadEndsTheRunLikeQ) {
    ScratchFolder folder;
    std::string big;
    for (int i = 0; big.size() < 8'000'000; ++i) big += std::to_string(i % 24) + " 5\r\n";
    write_file_bytes("big.txt", big);
    std::string until_load = std::string(kStartUp) + "b1200\ne1219\np1205\nr3\nnbig.txt\n";
    ProgramState state;
    HeadlessBackend backend(script_keys(until_load + "b1300\n"));
    std::size_t keys_asked = 0;
    backend.on_key_request = [&](const Canvas&, std::size_t index) { keys_asked = index + 1; };
    int close_checks = 0;
    backend.on_close_check = [&close_checks] { return ++close_checks == 3; };
    Display display(backend);
    EXPECT_EQ(run_program(display, state), kExitNormal);
    EXPECT_EQ(close_checks, 3);
    // No key after the load's Enter was asked for: the run ended in the load.
    EXPECT_EQ(keys_asked, script_keys(until_load).size());
    EXPECT_EQ(state.loaded.table.last_index, 0);
    std::string two_events = kTwoEventReport;
    EXPECT_EQ(read_file_bytes("A12NXX.dat"),
              two_events.substr(0, two_events.find("40   980315  1300")) + "-- end report --\r\n");
}

}  // namespace
