// The other paths of the loaded recording's receiver and date: the files
// whose headers name the same site, monitor and date (one logger records
// all its paths with one clock), and the other series of a file of several.
// Their disturbances are witnesses for the finder, and their flares time
// the receiver's clock together.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a recording's header says of the logger and the day it recorded:
// "site|monitor|YYYY-MM-DD", the site in lower case; empty when the header
// names neither a site nor a monitor, or no date (such a file has no
// witnesses). Only the file's first block is read.
std::string receiver_day_key(const std::filesystem::path& path);

// The kind under which a folder's index keeps each file's key.
inline const std::string kReceiverDayText = "receiver's day";

// The files of the folder (regular files, in name order) other than `own`
// whose key is `key`, at most `most` of them.
std::vector<std::filesystem::path> receiver_day_files(const std::filesystem::path& folder,
                                                      const std::filesystem::path& own,
                                                      const std::string& key, std::size_t most);

struct ProgramState;
struct SunDay;
struct OtherPath;

// The most other paths taken: a logger records a handful; more files of one
// key are a folder's oddity and would only cost time.
constexpr std::size_t kMostOtherPaths = 11;

// The other paths of the loaded recording's receiver and date, each read as
// the N command would read it (its own station's series), with its sunlit
// hours from the loaded recording's receiver and its own transmitter: the
// other series of the loaded file, then the folder's other files of its
// key. Nothing when nothing dated is loaded.
std::vector<OtherPath> other_paths_of(const ProgramState& state);
