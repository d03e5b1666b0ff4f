#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Log.h"

namespace engine {

// The saved store: 32-bit integers by text key, held in memory and written durably by Save.
// On disk it is one UTF-8 file "prefs.txt" in the data folder: a format line, then key=value
// lines. Save writes a temporary file beside it, flushes it and renames it over the old one.
class KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.txt";
    static constexpr const char* kFormatLine = "armwrestle-prefs 1";

    // An empty folder keeps the store in memory only (Save then writes nothing and succeeds).
    KeyValueStore(const Log& log, std::filesystem::path folder);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Returns false when the file could not be written (already logged); values stay in memory.
    bool Save();

    // Reloads from disk, dropping what is in memory (used when the driver edits the store).
    void Load();

    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    const Log& log_;
    std::filesystem::path folder_;
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace engine
