#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/DurableFile.h"
#include "Engine/Log.h"

namespace engine {

// The saved store: 32-bit integers by text key, held in memory and written durably by Save.
// On disk it is one UTF-8 file "prefs.txt" in the data folder: a format line, then key=value
// lines. Save writes a temporary file of its own beside it (a fresh name each time), flushes it
// and renames it over the old one. The values in memory always make a file the next start reads.
class KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.txt";
    static constexpr const char* kFormatLine = "armwrestle-prefs 1";
    // The largest file a start reads; a change that would make the file larger is refused.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // An empty folder keeps the store in memory only (Save then writes nothing and succeeds).
    // Temporary files that earlier runs left behind (killed in the middle of a save) are removed.
    KeyValueStore(const Log& log, std::filesystem::path folder);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Returns false, logs an error and changes nothing when the file would pass kMaxFileBytes.
    bool SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Returns false when the file could not be written; values stay in memory. The first of a
    // run of failed saves is logged, and the save that works again. While the file on disk could
    // not be read, nothing is written over it and this returns false.
    bool Save();
    // Whether progress is not reaching the disk now: the last save failed, or none may be made.
    bool savesFailing() const { return unreadable_ || failedSaves_.any(); }

    // Reloads from disk, dropping what is in memory (used when the driver edits the store).
    void Load();

    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    const Log& log_;
    std::filesystem::path folder_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    // The entry GetInt found last (null: none), looked at first: the game asks for the same key
    // step after step. Entries stay where they are until erased.
    mutable const std::pair<const std::string, std::int32_t>* lastFound_ = nullptr;
    std::size_t fileBytes_ = 0;  // the size of the file the values make
    // The file is there but could not be read (a permission, an I/O error): it is not ours to
    // replace with defaults.
    bool unreadable_ = false;
    std::uint64_t saves_ = 0;  // numbers each save's temporary file
    SaveFailures failedSaves_;
    FolderHandle heldFolder_;  // the folder this store saves in, from its start on
};

}  // namespace engine
