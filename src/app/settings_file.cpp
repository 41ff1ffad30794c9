#include "app/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

std::optional<RememberedAnswers> read_settings(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(kMaxSettings_bytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad() || static_cast<std::size_t>(file.gcount()) > kMaxSettings_bytes)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(file.gcount()));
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
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0)
        return "the settings file is read-only";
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
