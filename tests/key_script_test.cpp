#include "headless/key_script.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/key_codes.h"
#include "test_support.h"

namespace {

TEST(KeyScript, ReadsCharactersNamesAndScanCodes) {
    const KeyScript read = parse_key_script("a\n{{{esc}{f10}{x:1}{x:255}}");
    EXPECT_TRUE(read.ok()) << read.error;
    const std::vector<std::string> expected = {
        "a", "\r", "{", "\x1b", extended_key(scan_code::f1 + 9), extended_key(1), extended_key(255),
        "}"};
    EXPECT_EQ(read.keys, expected);
}

TEST(KeyScript, PointerEventsStandAmongTheKeysAndComeBackWhole) {
    const KeyScript read = parse_key_script("a{click:330,-2}{wheel:-3}b");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.keys.size(), 4u);
    EXPECT_FALSE(scripted_pointer(read.keys[0]));
    EXPECT_FALSE(scripted_pointer(extended_key(scan_code::up)));
    std::optional<PointerEvent> click = scripted_pointer(read.keys[1]);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->kind, PointerEvent::Kind::click);
    EXPECT_EQ(click->x_px, 330);
    EXPECT_EQ(click->y_px, -2);
    std::optional<PointerEvent> wheel = scripted_pointer(read.keys[2]);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->kind, PointerEvent::Kind::wheel);
    EXPECT_EQ(wheel->wheel_steps, -3);
    for (const char* bad : {"{click:1}", "{click:a,2}", "{wheel:0}", "{wheel:}"}) {
        const KeyScript refused = parse_key_script(bad);
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_EQ(refused.error, "{" + std::string(bad + 1, std::strlen(bad) - 2) +
                                     "} needs {click:X,Y} or {wheel:N} in whole numbers at "
                                     "character 1 of the key script");
    }
}

TEST(KeyScript, RefusesABadScriptWhole) {
    struct BadCase {
        const char* script;
        const char* error;
    };
    const BadCase cases[] = {
        {"ab{up", "a { that is never closed at character 3 of the key script"},
        {"{", "a { that is never closed at character 1 of the key script"},
        {"{up}{{{", "a { that is never closed at character 7 of the key script"},
        {"x{pageup}y", "no key is named {pageup} at character 2 of the key script"},
        {"{}", "no key is named {} at character 1 of the key script"},
        {"{Up}", "no key is named {Up} at character 1 of the key script"},
        {"{x:}", "{x:} needs a scan code from 1 to 255 at character 1 of the key script"},
        {"{x:0}", "{x:0} needs a scan code from 1 to 255 at character 1 of the key script"},
        {"{x:256}", "{x:256} needs a scan code from 1 to 255 at character 1 of the key script"},
        {"{x:5a}", "{x:5a} needs a scan code from 1 to 255 at character 1 of the key script"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        const KeyScript read = parse_key_script(c.script);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.keys.empty());
    }
}

struct ToolRun {
    bool finished = false;  // false: still running after the time allowed, then killed
    int status = -1;
    std::string error_output;
};

// Runs the headless tool with the arguments, its standard error caught; a
// tool that has not ended after a few seconds (a hang) is killed.
ToolRun run_tool(const std::vector<std::string>& arguments) {
    ToolRun run;
    int error_pipe[2];
    if (::pipe(error_pipe) != 0) return run;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(error_pipe[1], STDERR_FILENO);
        ::close(error_pipe[0]);
        ::close(error_pipe[1]);
        std::vector<char*> argv{const_cast<char*>(SID_SCREENSHOT_TOOL)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(error_pipe[1]);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(run.finished = ::waitpid(pid, &run.status, WNOHANG) == pid) &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!run.finished) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &run.status, 0);
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(error_pipe[0], buffer, sizeof buffer)) > 0;)
        run.error_output.append(buffer, static_cast<std::size_t>(n));
    ::close(error_pipe[0]);
    return run;
}

TEST(KeyScript, ToolRefusesABadScriptWithOneLineAndStatusTwo) {
    ScratchFolder folder;
    for (const char* script : {"\\n\\n{up", "\\n{nokey}\\n"}) {
        SCOPED_TRACE(script);
        const ToolRun run = run_tool({"shot.png", script});
        ASSERT_TRUE(run.finished) << "the tool hung";
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2)
            << "wait status " << run.status;
        EXPECT_EQ(run.error_output.rfind("sid-screenshot: ", 0), 0u) << run.error_output;
        EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << run.error_output;
        EXPECT_FALSE(std::filesystem::exists("shot.png"));
    }
    // A sound script still makes its picture.
    const ToolRun good = run_tool({"shot.png", "\\n\\n{up}"});
    EXPECT_TRUE(good.finished && WIFEXITED(good.status) && WEXITSTATUS(good.status) == 0)
        << good.error_output;
    EXPECT_TRUE(std::filesystem::exists("shot.png"));
}

}  // namespace
