// The answers of the last run, kept in the user's configuration folder and
// offered at the next start-up: the observer code, the station code and the
// frequency.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct RememberedAnswers {
    std::string observer_id;
    std::string station_id;
    std::string frequency;
};

// The settings file: $XDG_CONFIG_HOME/sid-analysis/settings when
// XDG_CONFIG_HOME is an absolute path, else ~/.config/sid-analysis/settings.
// Empty when neither can be found (no home folder).
std::filesystem::path settings_file_path();

// The three answers the file holds, or nothing when it is missing, is not a
// regular file (a named pipe is not waited for), cannot be read or is damaged: longer than a few
// lines, a line that is not one of the three `key=value` lines, one of them missing, or a value
// that the field's entry rules would not keep as it stands.
std::optional<RememberedAnswers> read_settings(const std::filesystem::path& path);

// The file's whole text for these answers.
std::string settings_text(const RememberedAnswers& answers);

// Replaces the file with these answers: written to a temporary file in the
// same folder (made when missing), synced, renamed over the old one, so the
// file is never seen half written. A file the user has made read-only, or
// something other than a regular file in its place, is left as it is. Returns the reason when
// nothing was written, else empty.
std::string write_settings(const std::filesystem::path& path, const RememberedAnswers& answers);
