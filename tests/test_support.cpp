#include "test_support.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "control/program.h"
#include "headless/headless_backend.h"
#include "screen/display.h"

std::vector<std::string> script_keys(std::string_view script) {
    KeyScript read = parse_key_script(script);
    if (!read.ok()) ADD_FAILURE() << read.error << ": " << script;
    return read.keys;
}

namespace {

HeadlessRun run_with(std::string_view script, const RunRequest& request,
                     const std::function<void(std::size_t)>& before_key) {
    HeadlessRun run;
    HeadlessBackend backend(script_keys(script));
    backend.on_key_request = [&run, &before_key](const Canvas& canvas, std::size_t index) {
        run.pages.push_back(canvas);
        before_key(index);
    };
    Display display(backend);
    run.exit_status = run_program(display, run.state, request);
    run.end_page = display.canvas;
    return run;
}

}  // namespace

HeadlessRun run_headless(std::string_view script, const RunRequest& request) {
    return run_with(script, request, [](std::size_t) {});
}

HeadlessRun run_headless(std::string_view script,
                         const std::function<void(std::size_t)>& before_key) {
    return run_with(script, {}, before_key);
}

HeadlessRun run_headless(std::string_view script, const RunRequest& request,
                         const std::function<void(std::size_t)>& before_key) {
    return run_with(script, request, before_key);
}

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sid-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // Tests may leave read-only files or folders behind; make them removable.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::optional<OrdinaryUser> ordinary_user() {
    if (::geteuid() != 0) return OrdinaryUser{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return std::nullopt;
    return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

int run_as(const OrdinaryUser& user, const std::function<int()>& job) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() != user.uid) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 ||
                ::setuid(user.uid) != 0) {
                std::fprintf(stderr, "cannot become user %d: %s\n", static_cast<int>(user.uid),
                             std::strerror(errno));
                ::_exit(kCouldNotSwitchUser);
            }
        }
        ::_exit(job());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path test_data(const std::string& name) {
    return std::filesystem::path(SID_TEST_DATA_DIR) / name;
}
