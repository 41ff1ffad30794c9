#include "session/folder_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "recording/byte_stream.h"

namespace {

namespace fs = std::filesystem;

// A folder changed this recently is not trusted to be the folder listed: a
// change within the clock's tick after the listing would keep its time.
constexpr auto kSettledFolder = std::chrono::seconds(2);

// A file's size and time of change, as one call of the system gives them.
struct FileState {
    std::uintmax_t size = 0;
    long seconds = 0, nanoseconds = 0;
    bool operator==(const FileState&) const = default;
};

bool file_state(const fs::path& file, FileState& state) {
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0) return false;
    state = {static_cast<std::uintmax_t>(facts.st_size), facts.st_mtim.tv_sec,
             facts.st_mtim.tv_nsec};
    return true;
}

// A file of the folder and what was read of it.
struct FileFacts {
    std::string name;
    bool recording_read = false;
    std::optional<FolderRecording> recording;                // its path as first read
    std::vector<std::pair<std::string, std::string>> texts;  // by kind
    // The file as it was before its first reading; `stated` when it could
    // be asked. A reading that gave nothing of a file whose first block was
    // not full is made again once the file has changed (`unsettled`).
    bool stated = false;
    FileState state;
    bool unsettled = false;
    bool reading = false;  // a thread is reading the file: the others wait for it
};

struct Index {
    fs::file_time_type modified{};
    std::vector<FileFacts> files;                        // in the folder's order
    std::vector<std::size_t> by_name;                    // `files` in name order
    std::unordered_map<std::string, std::size_t> place;  // of each name
    std::mutex lock;                                     // for the facts
    std::condition_variable read_done;
};

// One folder's index and the lock of its listing, so that threads that ask
// at once wait for one listing instead of each making one.
struct Slot {
    std::mutex listing;
    std::shared_ptr<Index> index;
};

std::mutex slots_lock;
std::map<std::string, std::shared_ptr<Slot>> slots;
std::atomic<long> listings{0}, files_read{0};

fs::path folder_named(const fs::path& folder) {
    return folder.empty() ? fs::path(".") : folder;
}

// The facts of the file in the folder's last index, when the file is as it
// was when they were read: an entry that came or went changes the folder,
// not the other files.
void take_facts_kept(FileFacts& facts, const fs::path& file, Index& previous) {
    auto found = previous.place.find(facts.name);
    if (found == previous.place.end()) return;
    FileFacts kept;
    {
        std::lock_guard<std::mutex> hold(previous.lock);
        const FileFacts& before = previous.files[found->second];
        if (!before.stated || before.reading) return;
        kept = before;
    }
    FileState now;
    if (!file_state(file, now) || !(now == kept.state)) return;
    kept.name = facts.name;
    facts = std::move(kept);
}

std::shared_ptr<Index> list_folder(const fs::path& folder, fs::file_time_type modified,
                                   Index* previous) {
    ++listings;
    std::error_code error;
    fs::directory_iterator entries(folder_named(folder), error);
    if (error) return nullptr;
    auto index = std::make_shared<Index>();
    index->modified = modified;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) break;
        if (!entries->is_regular_file(error)) continue;
        FileFacts facts;
        facts.name = entries->path().filename().string();
        if (previous) take_facts_kept(facts, entries->path(), *previous);
        index->place.emplace(facts.name, index->files.size());
        index->files.push_back(std::move(facts));
    }
    index->by_name.resize(index->files.size());
    for (std::size_t i = 0; i < index->files.size(); ++i) index->by_name[i] = i;
    // As paths of one folder compare: by their names' characters.
    std::sort(index->by_name.begin(), index->by_name.end(), [&](std::size_t a, std::size_t b) {
        return index->files[a].name < index->files[b].name;
    });
    return index;
}

// The folder's index: the one kept while the folder's time holds, or a new
// one, kept when the folder has settled; nothing when the folder cannot be
// listed, or has not settled and `unsettled` does not ask for a listing
// that is not kept.
std::shared_ptr<Index> index_of(const fs::path& folder, bool unsettled) {
    std::error_code error;
    fs::file_time_type modified = fs::last_write_time(folder_named(folder), error);
    if (error) return nullptr;
    if (fs::file_time_type::clock::now() - modified < kSettledFolder)
        return unsettled ? list_folder(folder, modified, nullptr) : nullptr;
    fs::path absolute = fs::absolute(folder_named(folder), error).lexically_normal();
    if (error) return unsettled ? list_folder(folder, modified, nullptr) : nullptr;
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard<std::mutex> hold(slots_lock);
        std::shared_ptr<Slot>& kept = slots[absolute.string()];
        if (!kept) kept = std::make_shared<Slot>();
        slot = kept;
    }
    std::lock_guard<std::mutex> hold(slot->listing);
    if (!slot->index || slot->index->modified != modified)
        slot->index = list_folder(folder, modified, slot->index.get());
    return slot->index;
}

// The kept index of the file's folder and the file's place in it; no index
// when the folder has none or the file is not among its listed files (then
// the file is read for each asking, as without an index).
std::shared_ptr<Index> index_holding(const fs::path& file, std::size_t& place) {
    std::shared_ptr<Index> index = index_of(file.parent_path(), false);
    if (!index) return nullptr;
    auto found = index->place.find(file.filename().string());
    if (found == index->place.end()) return nullptr;
    place = found->second;
    return index;
}

// True when a reading that gave nothing of the file is no longer the file's.
bool changed_since(const FileFacts& facts, const fs::path& file) {
    if (!facts.unsettled) return false;
    FileState now;
    return !file_state(file, now) || !(now == facts.state);
}

// The one reading of something of a file of an index: `kept` says, with the
// index's lock held, whether the facts hold it (then `take` copies it out);
// else this thread reads it with `read` outside the lock, while any other
// that asks waits, and `store` keeps it. `nothing` says whether a reading
// gave nothing (to be made again once the file changes).
template <typename Kept, typename Take, typename Read, typename Store, typename Nothing>
void read_once(Index& index, std::size_t place, const fs::path& file, Kept kept, Take take,
               Read read, Store store, Nothing nothing) {
    std::unique_lock<std::mutex> hold(index.lock);
    FileFacts* facts = &index.files[place];
    index.read_done.wait(hold, [&] { return !facts->reading; });
    bool changed = kept(*facts) && nothing(*facts) && changed_since(*facts, file);
    if (kept(*facts) && !changed) {
        take(*facts);
        return;
    }
    if (changed) {
        // What was read of the file before is not the file's any more.
        facts->recording_read = false;
        facts->recording.reset();
        facts->texts.clear();
        facts->stated = facts->unsettled = false;
    }
    facts->reading = true;
    hold.unlock();
    FileState before;
    bool stated = file_state(file, before);
    ++files_read;
    auto value = read();
    hold.lock();
    facts = &index.files[place];
    store(*facts, std::move(value));
    if (!facts->stated) {
        facts->stated = stated;
        facts->state = before;
    }
    if (facts->stated && nothing(*facts) && facts->state.size < kRecordingBuffer_bytes)
        facts->unsettled = true;
    facts->reading = false;
    take(*facts);
    hold.unlock();
    index.read_done.notify_all();
}

std::optional<FolderRecording> recording_in(Index* index, std::size_t place, const fs::path& file) {
    if (!index) return folder_recording_of(file);
    std::optional<FolderRecording> recording;
    read_once(
        *index, place, file, [](const FileFacts& facts) { return facts.recording_read; },
        [&](const FileFacts& facts) { recording = facts.recording; },
        [&] { return folder_recording_of(file); },
        [](FileFacts& facts, std::optional<FolderRecording> value) {
            facts.recording_read = true;
            facts.recording = std::move(value);
        },
        [](const FileFacts& facts) { return !facts.recording; });
    if (recording) recording->path = file;
    return recording;
}

const std::string* kept_text(const FileFacts& facts, const std::string& kind) {
    for (const auto& [text_kind, text] : facts.texts)
        if (text_kind == kind) return &text;
    return nullptr;
}

std::string text_in(Index* index, std::size_t place, const fs::path& file, const std::string& kind,
                    const std::function<std::string(const fs::path&)>& work_out) {
    if (!index) return work_out(file);
    std::string text;
    read_once(
        *index, place, file,
        [&](const FileFacts& facts) { return kept_text(facts, kind) != nullptr; },
        [&](const FileFacts& facts) { text = *kept_text(facts, kind); },
        [&] { return work_out(file); },
        [&](FileFacts& facts, std::string value) {
            std::erase_if(facts.texts, [&](const auto& entry) { return entry.first == kind; });
            facts.texts.emplace_back(kind, std::move(value));
        },
        [&](const FileFacts& facts) {
            const std::string* kept = kept_text(facts, kind);
            return kept && kept->empty();
        });
    return text;
}

// The index to read the folder's files through: the kept one, or a listing
// not kept, whose files are then read at each asking (`reading` null).
struct Listing {
    std::shared_ptr<Index> index;
    Index* reading = nullptr;
};

Listing listing_of(const fs::path& folder) {
    Listing listing;
    listing.index = index_of(folder, false);
    if (listing.index)
        listing.reading = listing.index.get();
    else
        listing.index = index_of(folder, true);
    return listing;
}

// Reads the texts of the kind that the index does not keep yet, or keeps as
// nothing from a file that may have changed since.
void read_missing_texts(const fs::path& folder, const Listing& listing, const std::string& kind,
                        const std::function<std::string(const fs::path&)>& work_out) {
    std::vector<std::size_t> missing;
    {
        std::lock_guard<std::mutex> hold(listing.reading->lock);
        for (std::size_t place = 0; place < listing.reading->files.size(); ++place) {
            const FileFacts& facts = listing.reading->files[place];
            const std::string* text = kept_text(facts, kind);
            if (!text || facts.reading || (text->empty() && facts.unsettled))
                missing.push_back(place);
        }
    }
    for (std::size_t place : missing)
        text_in(listing.reading, place, folder_named(folder) / listing.reading->files[place].name,
                kind, work_out);
}

}  // namespace

std::string indexed_text(const fs::path& file, const std::string& kind,
                         const std::function<std::string(const fs::path&)>& work_out) {
    std::size_t place = 0;
    std::shared_ptr<Index> index = index_holding(file, place);
    return text_in(index.get(), place, file, kind, work_out);
}

void for_each_indexed_recording(const fs::path& folder,
                                const std::function<void(const FolderRecording&)>& visit) {
    Listing listing = listing_of(folder);
    if (!listing.index) return;
    for (std::size_t place = 0; place < listing.index->files.size(); ++place) {
        fs::path file = folder_named(folder) / listing.index->files[place].name;
        if (std::optional<FolderRecording> recording = recording_in(listing.reading, place, file))
            visit(*recording);
    }
}

std::vector<std::pair<fs::path, std::string>> indexed_texts(
    const fs::path& folder, const std::string& kind,
    const std::function<std::string(const fs::path&)>& work_out) {
    std::vector<std::pair<fs::path, std::string>> texts;
    Listing listing = listing_of(folder);
    if (!listing.index) return texts;
    texts.reserve(listing.index->files.size());
    if (!listing.reading) {
        for (std::size_t place : listing.index->by_name) {
            fs::path file = folder_named(folder) / listing.index->files[place].name;
            texts.emplace_back(file, work_out(file));
        }
        return texts;
    }
    read_missing_texts(folder, listing, kind, work_out);
    std::lock_guard<std::mutex> hold(listing.reading->lock);
    for (std::size_t place : listing.reading->by_name) {
        const FileFacts& facts = listing.reading->files[place];
        const std::string* text = kept_text(facts, kind);
        texts.emplace_back(folder_named(folder) / facts.name, text ? *text : std::string());
    }
    return texts;
}

std::vector<fs::path> indexed_files_with_text(
    const fs::path& folder, const std::string& kind,
    const std::function<std::string(const fs::path&)>& work_out, const std::string& wanted) {
    std::vector<fs::path> files;
    Listing listing = listing_of(folder);
    if (!listing.index) return files;
    if (!listing.reading) {
        for (std::size_t place : listing.index->by_name) {
            fs::path file = folder_named(folder) / listing.index->files[place].name;
            if (work_out(file) == wanted) files.push_back(file);
        }
        return files;
    }
    read_missing_texts(folder, listing, kind, work_out);
    std::lock_guard<std::mutex> hold(listing.reading->lock);
    for (std::size_t place : listing.reading->by_name) {
        const FileFacts& facts = listing.reading->files[place];
        const std::string* text = kept_text(facts, kind);
        if (text && *text == wanted) files.push_back(folder_named(folder) / facts.name);
    }
    return files;
}

FolderIndexCounts folder_index_counts() {
    return {listings.load(), files_read.load()};
}
