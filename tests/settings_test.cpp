// The answers of the last run: the settings file read, written and offered
// at start-up, and the questions a recording named on the command line (or
// --observer) answers, not asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "app/settings_file.h"
#include "test_support.h"

namespace {

constexpr char kGood[] = "# a note\nobserver=A12\nstation=NAA\nfrequency=24.0\n";

TEST(Settings, AGoodFileGivesItsThreeAnswers) {
    ScratchFolder folder;
    write_file_bytes("settings", kGood);
    std::optional<RememberedAnswers> read = read_settings("settings");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->observer_id, "A12");
    EXPECT_EQ(read->station_id, "NAA");
    EXPECT_EQ(read->frequency, "24.0");
}

TEST(Settings, AMissingOrDamagedFileGivesNothing) {
    ScratchFolder folder;
    EXPECT_FALSE(read_settings("missing"));
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(read_settings("folder"));
    const char* kDamaged[] = {
        "",                                                           // nothing in it
        "observer=A12\nstation=NAA\n",                                // one missing
        "observer=A12\nstation=NAA\nfrequency=24.0\nzoom=2\n",        // a key of no one
        "observer=A12\nobserver=A13\nstation=NAA\nfrequency=24.0\n",  // twice
        "observer=B12\nstation=NAA\nfrequency=24.0\n",    // not as the rule keeps it (AB1)
        "observer=A12\nstation=naa\nfrequency=24.0\n",    // lower case: the rule upper-cases
        "observer=A12\nstation=N,A\nfrequency=24.0\n",    // a comma: the line cannot be split
        "observer=A12\nstation=NAA\nfrequency=\n",        // empty
        "observer=A12\nstation=NAA\nfrequency=24\x01\n",  // a control character
        "observer A12\nstation=NAA\nfrequency=24.0\n",    // no '='
        "\x89PNG\r\n\x1a\n",                              // not text at all
    };
    for (const char* text : kDamaged) {
        write_file_bytes("settings", text);
        EXPECT_FALSE(read_settings("settings")) << text;
    }
    write_file_bytes("settings", std::string(kGood) + std::string(5000, '#'));
    EXPECT_FALSE(read_settings("settings")) << "far too long";
}

TEST(Settings, WritingMakesTheFolderAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    std::filesystem::path path = folder.path() / "config" / "sid-analysis" / "settings";
    EXPECT_EQ(write_settings(path, {"A12", "NAA", "24.0"}), "");
    EXPECT_EQ(read_file_bytes(path),
              "# sid-analysis: the answers of the last run, offered at start-up\n"
              "observer=A12\nstation=NAA\nfrequency=24.0\n");
    EXPECT_EQ(write_settings(path, {"A34", "NLK", "24.8"}), "");
    std::optional<RememberedAnswers> read = read_settings(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->observer_id, "A34");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST(Settings, AReadOnlyFileIsReadAndKeptAsItIs) {
    ScratchFolder folder;
    write_file_bytes("settings", kGood);
    ::chmod("settings", 0444);
    EXPECT_TRUE(read_settings("settings"));
    EXPECT_EQ(write_settings("settings", {"A34", "NLK", "24.8"}), "the settings file is read-only");
    EXPECT_EQ(read_file_bytes("settings"), kGood);
}

// A named pipe in the settings file's place is passed over at once, with no
// writer to wait for (in a child, so that a wait for ever fails the test
// rather than holding it); the next run's answers are not written over it.
TEST(Settings, ANamedPipeInItsPlaceIsPassedOverWithoutWaiting) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo("settings", 0644), 0);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(read_settings("settings") ? 1 : 0);
    int status = -1;
    for (int waited_ms = 0; waited_ms < 10000 && ::waitpid(child, &status, WNOHANG) == 0;
         waited_ms += 10)
        ::usleep(10000);
    if (::waitpid(child, nullptr, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the read waited for a writer";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(write_settings("settings", {"A34", "NLK", "24.8"}),
              "the settings file is not a regular file");
    struct stat kept {};
    EXPECT_TRUE(::stat("settings", &kept) == 0 && S_ISFIFO(kept.st_mode));
}

TEST(Settings, ThePathFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string saved_text = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
    EXPECT_EQ(settings_file_path(), "/tmp/conf/sid-analysis/settings");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: the default
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(settings_file_path(), "/home/someone/.config/sid-analysis/settings");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", saved_text.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

RunRequest offering(const RememberedAnswers& remembered) {
    RunRequest request;
    request.answers.offered_observer_id = remembered.observer_id;
    request.answers.offered_station_id = remembered.station_id;
    request.answers.offered_frequency = remembered.frequency;
    return request;
}

TEST(Settings, EnterTakesTheOfferedAnswersAndEscEmptiesThem) {
    ScratchFolder folder;
    RunRequest request = offering({"A12", "NAA", "24.0"});
    HeadlessRun taken = run_headless("\n\n\n2014\n10\n22\n", request);
    EXPECT_EQ(taken.state.form.observer_id, "A12");
    EXPECT_EQ(taken.state.form.station_id, "NAA");
    EXPECT_EQ(taken.state.form.frequency, "24.0");
    EXPECT_EQ(taken.state.form.report_file_name, "A12NAA.dat");
    // The first question's page shows the offer on its typed line.
    EXPECT_EQ(read_text_row(taken.pages[0], 4).substr(26, 5), "? A12");
    HeadlessRun emptied = run_headless("{esc}\n{bs}{bs}X\n\n\n\n\n", request);
    EXPECT_EQ(emptied.state.form.observer_id, "AXX");
    EXPECT_EQ(emptied.state.form.station_id, "NNX");
    EXPECT_EQ(emptied.state.form.frequency, "24.0");
    // Nothing offered: exactly the plain start-up.
    HeadlessRun plain = run_headless(kDefaultStartUp);
    HeadlessRun empty_offer = run_headless(kDefaultStartUp, offering({}));
    ASSERT_EQ(plain.pages.size(), empty_offer.pages.size());
    for (std::size_t i = 0; i < plain.pages.size(); ++i)
        EXPECT_TRUE(plain.pages[i].pixels == empty_offer.pages[i].pixels) << "page " << i;
}

// Typed answers give what they give without a settings file, down to the
// page: a remembered frequency 00.0 and a typed 4567.89 give 4567.89.
TEST(Settings, TypedAnswersGiveWhatTheyGiveWithoutOffers) {
    ScratchFolder folder;
    const RunRequest offers = offering({"A34", "NLK", "00.0"});
    const char* scripts[] = {
        "12\nnaa\n4567.89\n2014\n10\n22\n", "1{bs}5\nn{home}x\n 24\n\n\n\n",
        "b\"n\"\n\n\n\n\n",  // the station and the frequency offered
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        HeadlessRun plain = run_headless(script);
        HeadlessRun offered = run_headless(script, offers);
        const EventForm& p = plain.state.form;
        const EventForm& o = offered.state.form;
        EXPECT_EQ(o.observer_id, p.observer_id);
        if (std::string(script).rfind("b\"", 0) == 0) {
            EXPECT_EQ(o.station_id, "NLK");
            EXPECT_EQ(o.frequency, "00.0");
            continue;
        }
        EXPECT_EQ(o.station_id, p.station_id);
        EXPECT_EQ(o.frequency, p.frequency);
        EXPECT_EQ(o.date_code, p.date_code);
        EXPECT_EQ(o.report_file_name, p.report_file_name);
        ASSERT_EQ(offered.pages.size(), plain.pages.size());
        EXPECT_TRUE(offered.pages.back().pixels == plain.pages.back().pixels);
    }
    HeadlessRun typed = run_headless(scripts[0], offers);
    EXPECT_EQ(typed.state.form.frequency, "4567.89");
    EXPECT_EQ(read_text_row(typed.pages.back(), 6).substr(20, 10), "4567.89   ");
}

TEST(Settings, TheRecordingsHeaderAndObserverOptionAnswerTheirQuestions) {
    ScratchFolder folder;
    std::string day = "# StationID = NAA\n# Frequency = 24000\n";
    for (int i = 0; i < 200; ++i)
        day += "2014-10-22 12:" + std::string(i / 60 < 10 ? "0" : "") + std::to_string(i / 60) +
               ":" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + ", " +
               std::to_string(100 + i % 7) + "\n";
    write_file_bytes("day.csv", day);
    RunRequest request = offering({"A12", "NLK", "24.8"});
    request.recording_name = "day.csv";
    request.answers.from_recording = true;
    // Only the observer question is asked; the load follows.
    HeadlessRun run = run_headless("\n", request);
    const EventForm& f = run.state.form;
    EXPECT_EQ(f.observer_id, "A12");
    EXPECT_EQ(f.station_id, "NAA");
    EXPECT_EQ(f.frequency, "24.0");
    EXPECT_EQ(f.date_code, "141022");
    EXPECT_EQ(f.report_file_name, "A12NAA.dat");
    EXPECT_EQ(run.state.loaded.table.last_index, 199);
    EXPECT_EQ(read_text_row(run.pages[0], 4).substr(26, 5), "? A12");
    // With --observer, nothing is asked at all.
    request.answers.observer_id = "b";
    HeadlessRun unasked = run_headless("", request);
    EXPECT_EQ(unasked.state.form.observer_id, "A0B");
    EXPECT_EQ(unasked.state.loaded.table.last_index, 199);
    EXPECT_EQ(read_text_row(unasked.pages[0], 4).substr(26, 4), "A0B ");
    // A recording without a header answers nothing: all six are asked.
    write_file_bytes("pairs.txt", "10 1\r\n11 2\r\n12 4\r\n");
    request.recording_name = "pairs.txt";
    HeadlessRun pairs = run_headless("\n\n\n\n\n", request);
    EXPECT_EQ(pairs.state.form.station_id, "NLK");
    EXPECT_EQ(pairs.state.form.date_code, "980101");
    EXPECT_EQ(pairs.state.loaded.table.last_index, 2);
}

TEST(Settings, TheObserverOptionGoesWithTheWindowAndThePicture) {
    EXPECT_EQ(parse_command_line({"--observer", "A12", "day.txt"}).options.observer_id, "A12");
    EXPECT_EQ(parse_command_line({"--png", "x.png", "--observer=A12", "day.txt"}).error, "");
    EXPECT_EQ(parse_command_line({"--observer", "a,\"b", "day.txt"}).error,
              "--observer cannot take 'a,\"b'");
}

}  // namespace
