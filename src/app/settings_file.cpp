#include "app/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

#include "common/file_steps.h"
#include "screen/field_read.h"
#include "session/form_entry.h"

namespace {

// Three lines and a heading are far below this; anything longer is not ours.
constexpr std::size_t kMaxSettings_bytes = 4096;
constexpr char kHeading[] = "# sid-analysis: the answers of the last run, offered at start-up";

struct SettingKey {
    const char* name;
    Field field;
    std::string RememberedAnswers::*value;
};

constexpr SettingKey kKeys[] = {
    {"observer", Field::observer_id, &RememberedAnswers::observer_id},
    {"station", Field::station_id, &RememberedAnswers::station_id},
    {"frequency", Field::frequency, &RememberedAnswers::frequency},
};

// A value is kept only when offering it on the typed line gives it back
// unchanged: printable, one item of the line, and as the field's rules leave it.
bool usable_value(Field field, const std::string& value) {
    for (char c : value)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    std::optional<std::string> item = split_field_item(value);
    FieldEntry kept = entry_of_typed_text(field, value);
    return !value.empty() && item == value && kept.accepted && kept.value == value;
}

// Reads one `key=value` line into the answers; false when it is none of ours
// or repeats a key.
bool read_setting_line(const std::string& line, RememberedAnswers& answers, bool (&seen)[3]) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        if (name != kKeys[i].name) continue;
        if (seen[i] || !usable_value(kKeys[i].field, value)) return false;
        seen[i] = true;
        answers.*kKeys[i].value = value;
        return true;
    }
    return false;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path settings_file_path() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folder = config;
    else if (std::string home = home_folder(); !home.empty())
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "sid-analysis" / "settings";
}

namespace {

// At most `size` bytes of the file, when it is a regular file that can be read. Opened without
// waiting: a named pipe (or a device) in its place would wait for a writer,
// for ever if none comes, and hold up the window with it.
std::optional<std::string> regular_file_text(const std::filesystem::path& path, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        text.emplace(size, '\0');
        std::size_t done = 0;
        while (text && done < size) {
            const ssize_t n = ::read(fd, text->data() + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) text.reset();
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (text) text->resize(done);
    }
    ::close(fd);
    return text;
}

}  // namespace

std::optional<RememberedAnswers> read_settings(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> read = regular_file_text(path, kMaxSettings_bytes + 1);
    if (!read || read->size() > kMaxSettings_bytes) return std::nullopt;
    const std::string& text = *read;
    RememberedAnswers answers;
    bool seen[3] = {false, false, false};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (!read_setting_line(line, answers, seen)) return std::nullopt;
    }
    if (!seen[0] || !seen[1] || !seen[2]) return std::nullopt;
    return answers;
}

std::string settings_text(const RememberedAnswers& answers) {
    std::string text = std::string(kHeading) + "\n";
    for (const SettingKey& key : kKeys)
        text += std::string(key.name) + "=" + answers.*key.value + "\n";
    return text;
}

std::string write_settings(const std::filesystem::path& path, const RememberedAnswers& answers) {
    if (path.empty()) return "no home folder";
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    // By its mode bits, not access(): the user's choice holds for root too.
    struct stat status {};
    const bool there = ::stat(path.c_str(), &status) == 0;
    if (there && !S_ISREG(status.st_mode)) return "the settings file is not a regular file";
    if (there && (status.st_mode & S_IWUSR) == 0) return "the settings file is read-only";
    std::string temporary = (folder / ".settings.XXXXXX").string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    bool written = write_all_bytes(fd, settings_text(answers)) && ::fsync(fd) == 0;
    int saved_errno = errno;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return {};
    if (written) saved_errno = errno;
    ::unlink(temporary.c_str());
    return std::strerror(saved_errno != 0 ? saved_errno : EIO);
}
