// sid-analysis --events as a process: the CSV of the shared days with their
// flares, a file that cannot be read among good ones, the same output on any
// number of threads, and the report lines in the report's columns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/events_batch.h"
#include "app/options.h"
#include "gzip_file.h"
#include "report/importance.h"
#include "report/report_lines.h"
#include "test_support.h"

extern char** environ;

namespace {

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in the current folder with its output in files.
Finished run_program(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {SID_PROGRAM_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Finished finished;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int wait_status = 0;
        waitpid(pid, &wait_status, 0);
        if (WIFEXITED(wait_status)) finished.status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&files);
    finished.out = read_file_bytes("out.txt");
    finished.err = read_file_bytes("err.txt");
    return finished;
}

const char kXDay[] = "naa-20141022.txt";   // X1.6 (1402-1428-1450) and M1.4
const char kMXDay[] = "nsy-20141027.txt";  // M6.7 (0959-1009) and X2.0 (1412-1447)

// The two days and their flare lists in the scratch folder.
void put_the_days() {
    write_file_bytes(
        kXDay,
        read_gzip_bytes(test_data("clock/LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt.gz")));
    write_file_bytes(
        kMXDay,
        read_gzip_bytes(test_data("clock/LSAMA-Tunisia_271_NSY_2014-10-27T00.00.00.txt.gz")));
    for (const char* list : {"20141022events.txt", "20141027events.txt"})
        std::filesystem::copy_file(test_data(std::string("flares/") + list), list);
    write_file_bytes("20141027_Gp_xr_5m.txt",
                     read_gzip_bytes(test_data("clock/20141027_Gp_xr_5m.txt.gz")));
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

int minutes_of(const std::string& hhmm) {
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(2, 2));
}

TEST(EventListing, TheSharedDaysGiveTheirFlaresInTheOrderOfTheFiles) {
    ScratchFolder folder;
    put_the_days();
    Finished run = run_program({"--events", kXDay, kMXDay});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0] + "\n", kEventsCsvHeader);
    // A flare's begin as the proposal gives it, per file and class.
    std::map<std::string, int> begin_of;
    std::string last_file = kXDay;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> c = cells_of(lines[i]);
        ASSERT_EQ(c.size(), 14u) << lines[i];
        if (c[0] != last_file) {
            EXPECT_EQ(c[0], kMXDay) << "each file's lines together, in order";
        }
        last_file = c[0];
        EXPECT_EQ(c[1], c[0] == kXDay ? "NAA" : "NSY");
        EXPECT_EQ(c[2], c[0] == kXDay ? "2014-10-22" : "2014-10-27");
        std::string importance;
        classify_importance(c[3], c[5], importance);
        EXPECT_EQ(c[6] + std::string(2 - c[6].size(), ' '), importance) << lines[i];
        EXPECT_LE(minutes_of(c[3]), minutes_of(c[4]));
        EXPECT_LE(minutes_of(c[4]), minutes_of(c[5]));
        int rating = std::stoi(c[7]);
        EXPECT_TRUE(rating >= 0 && rating <= 5);
        if (!c[8].empty()) begin_of[c[0] + " " + c[8]] = minutes_of(c[3]);
        // The UT times are the recording's less the receiver's clock offset.
        int offset = c[9].empty() ? 0 : static_cast<int>(std::lround(std::stod(c[9])));
        for (int k : {0, 1, 2})
            EXPECT_NEAR(minutes_of(c[10 + k]), minutes_of(c[3 + k]) - offset, 1) << lines[i];
        EXPECT_TRUE(c[13] == "all" || c[13] == "part") << lines[i];
        if (c[0] == kMXDay && c[8] == "X2.0") {
            ASSERT_FALSE(c[9].empty()) << "the flux beside the day times its clock";
            EXPECT_NEAR(std::stod(c[9]), -17.0, 3.0);  // a quarter of an hour behind UT
        }
    }
    ASSERT_TRUE(begin_of.count(std::string(kXDay) + " X1.6")) << run.out;
    EXPECT_NEAR(begin_of[std::string(kXDay) + " X1.6"], 14 * 60 + 2, 10);
    // That day's clock is a quarter of an hour ahead of the flux's: the
    // begin lies between half an hour before the flare's start and 10
    // minutes after its maximum.
    ASSERT_TRUE(begin_of.count(std::string(kMXDay) + " X2.0")) << run.out;
    EXPECT_GE(begin_of[std::string(kMXDay) + " X2.0"], 14 * 60 + 12 - 30);
    EXPECT_LE(begin_of[std::string(kMXDay) + " X2.0"], 14 * 60 + 47 + 10);
    ASSERT_TRUE(begin_of.count(std::string(kMXDay) + " M6.7")) << run.out;
    EXPECT_GE(begin_of[std::string(kMXDay) + " M6.7"], 9 * 60 + 59 - 30);
    EXPECT_LE(begin_of[std::string(kMXDay) + " M6.7"], 10 * 60 + 9 + 10);
}

TEST(EventListing, AFileThatCannotBeReadIsNamedAndTheOthersStillListed) {
    ScratchFolder folder;
    put_the_days();
    write_file_bytes("empty.txt", "");
    Finished alone = run_program({"--events", kXDay, kMXDay});
    Finished run = run_program({"--events", kXDay, "missing.txt", "empty.txt", kMXDay});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, alone.out);
    std::vector<std::string> errors = lines_of(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_EQ(errors[0].rfind("sid-analysis: missing.txt: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("sid-analysis: empty.txt: ", 0), 0u) << errors[1];
}

TEST(EventListing, AnyNumberOfThreadsGivesTheSameOutput) {
    ScratchFolder folder;
    put_the_days();
    std::vector<std::string> arguments = {"--events", "--jobs", "1"};
    for (int i = 0; i < 5; ++i)
        for (const char* day : {kMXDay, kXDay}) arguments.emplace_back(day);
    Finished one = run_program(arguments);
    arguments[2] = "4";
    Finished four = run_program(arguments);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(four.status, 0);
    EXPECT_GT(lines_of(one.out).size(), 10u);
    EXPECT_EQ(one.out, four.out);
}

TEST(EventListing, ReportLinesHaveTheReportsColumnsAndTheProposalsTimes) {
    ScratchFolder folder;
    put_the_days();
    Finished csv = run_program({"--events", kXDay});
    Finished report = run_program({"--events", "--report", kXDay});
    EXPECT_EQ(report.status, 0);
    std::vector<std::string> rows = lines_of(csv.out);
    std::vector<std::string> lines = lines_of(report.out);
    ASSERT_EQ(lines.size() + 1, rows.size()) << "one report line per proposal, no header";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> c = cells_of(rows[i + 1]);
        const std::string& line = lines[i];
        ASSERT_EQ(line.size(), report_line({}).size()) << line;
        EXPECT_EQ(line.substr(0, 13), "40   141022  ");
        EXPECT_EQ(line.substr(13, 4), c[3]);  // begin
        EXPECT_EQ(line.substr(18, 4), c[5]);  // end
        EXPECT_EQ(line.substr(23, 4), c[4]);  // peak
        EXPECT_EQ(line.substr(44, 2), c[6] + std::string(2 - c[6].size(), ' '));
        EXPECT_EQ(line.substr(50, 1), c[7]);  // the rating leads the DEF/CODE text
    }
}

struct OptionCase {
    std::vector<std::string> arguments;
    std::string error_start;  // empty: understood
};

TEST(EventListing, TheCommandLineTakesTheListingsOptionsOnlyTogether) {
    const OptionCase cases[] = {
        {{"--events", "a.txt", "b.txt", "--jobs", "3", "--report"}, ""},
        {{"--events", "--jobs=12", "a.txt"}, ""},
        {{"--events"}, "--events needs at least one RECORDING"},
        {{"--events", "--jobs", "0", "a.txt"}, "--jobs wants a number of threads"},
        {{"--events", "--jobs", "x", "a.txt"}, "--jobs wants a number of threads"},
        {{"--jobs", "2", "a.txt"}, "--jobs and --report go only with --events"},
        {{"--report", "a.txt"}, "--jobs and --report go only with --events"},
        {{"--events", "--png", "o.png", "a.txt"}, "--events and --png go one at a time"},
        {{"--events", "--guides", "a.txt"}, "--date, --station, --page, --guides"},
        {{"a.txt", "b.txt"}, "one recording at a time: 'a.txt' and 'b.txt'"},
    };
    for (const OptionCase& c : cases) {
        ParsedCommandLine parsed = parse_command_line(c.arguments);
        EXPECT_EQ(parsed.error.substr(0, c.error_start.size()), c.error_start) << c.arguments[0];
        if (c.error_start.empty()) {
            EXPECT_EQ(parsed.error, "");
        }
    }
    ParsedCommandLine parsed = parse_command_line({"--events", "a.txt", "--jobs", "3", "b.txt"});
    EXPECT_EQ(parsed.options.action, Action::list_events);
    EXPECT_EQ(parsed.options.recordings, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(parsed.options.jobs, 3);
}

}  // namespace
