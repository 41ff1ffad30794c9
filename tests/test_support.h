// Helpers shared by the tests: a run of the whole program on the headless
// back end, and a fresh working folder for the files a run writes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/program.h"
#include "gzip_file.h"
#include "headless/text_grid.h"
#include "screen/canvas.h"
#include "session/state.h"

// Six Enters: every start-up question answered with its default.
inline constexpr std::string_view kDefaultStartUp = "\n\n\n\n\n\n";

// The whole report file of one run by observer A12 on 1998-03-15 with two
// events: 1200-1219 (peak 1205, rating 3) and 1300D-1350 (peak 1310U,
// rating 4), station NXX, frequency 24.0.
inline constexpr char kTwoEventReport[] =
    "KESTA Sudden Ionospheric Disturbance Report\r\n"
    "Observer: A12   03/98\r\n"
    "\r\n"
    "\r\n"
    "40   980315  1200 1219 1205                 1-    3XX24              A12  \r\n"
    "\r\n"
    "40   980315  1300D1350 1310U                2+    4XX24              A12  \r\n"
    "\r\n"
    "-- end report --\r\n";

struct HeadlessRun {
    int exit_status = -1;
    ProgramState state;
    // pages[i] is the page when the program asked for key i; the last one is
    // the page when it asked for the key after the script's end.
    std::vector<Canvas> pages;
    // The page as the run left it, after its end sequence.
    Canvas end_page;

    const Canvas& last_page() const { return pages.back(); }
    TextGrid last_grid() const { return read_text_grid(pages.back()); }
};

// The keys of a script (see parse_key_script); a script it refuses fails
// the test and gives no keys.
std::vector<std::string> script_keys(std::string_view script);

// Runs the program with the keys of the script (see parse_key_script); when
// they run out, the session closes as a closed window does. The request is
// what the command line may add (a recording to load after start-up).
HeadlessRun run_headless(std::string_view script, const RunRequest& request = {});

// The same, calling before_key with the index of each key just before the
// program is given it (after its page is kept), so that a test can change
// files between keys.
HeadlessRun run_headless(std::string_view script,
                         const std::function<void(std::size_t)>& before_key);

// Both: the request, and a call before each key.
HeadlessRun run_headless(std::string_view script, const RunRequest& request,
                         const std::function<void(std::size_t)>& before_key);

// Makes a new empty folder, makes it the current directory for the life of
// the object, and removes it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A user whose file permissions hold, for the tests of them (root passes
// through them all): the tests' own user, or the user nobody when the tests
// run as root. Nothing when root has no user nobody. Such a user can only
// reach a ScratchFolder that is opened to others (0711).
struct OrdinaryUser {
    uid_t uid = 0;
    gid_t gid = 0;
};
std::optional<OrdinaryUser> ordinary_user();

// What run_as gives when the child could not become the user.
inline constexpr int kCouldNotSwitchUser = 125;

// Runs job in a child process that has become the user; returns the job's
// result as the child's exit status (-1 when it did not end normally).
int run_as(const OrdinaryUser& user, const std::function<int()>& job);

// Whole file as bytes; empty when it does not exist.
std::string read_file_bytes(const std::filesystem::path& path);
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// The path of a file in the tests' data folder.
std::filesystem::path test_data(const std::string& name);
