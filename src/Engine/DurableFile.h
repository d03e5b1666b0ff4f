#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Log.h"

namespace engine {

// Small files in the data folder that must survive a crash or a power loss whole: the saved
// store and the local games service's records. Each save writes a temporary file of its own
// beside the file ("<name>.tmp-<process>-<save>"), flushes it, renames it over the old one and
// flushes the folder, so the old or the new file is there, never a mix.

// The folder a writer started in, held open: a folder removed and made again under the same name
// is another one (while this is held, the new one cannot even take the old one's number).
class FolderHandle {
  public:
    FolderHandle() = default;
    // Not valid when `folder` is not a folder that can be opened.
    explicit FolderHandle(const std::filesystem::path& folder);
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    ~FolderHandle();

    bool valid() const { return fd_ >= 0; }
    // Whether `folder` still names the folder held.
    bool Names(const std::filesystem::path& folder) const;

  private:
    int fd_ = -1;  // held open so that the folder's number is not given to a new one
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

// Replaces `folder/name` with `content`; the reason when it could not (the old file is then
// untouched and no temporary file is left). `saves` numbers this writer's temporary files.
// A writer keeps to the folder it started in (the one the game locked): `folder` must still name
// `held`, or nothing is written (a second copy may own a folder made again there). With none
// held yet the folder is made and held from then on.
std::optional<std::string> ReplaceFileDurably(const std::filesystem::path& folder,
                                              FolderHandle& held, std::string_view name,
                                              std::string_view content, std::uint64_t& saves);

// Tells the log of a run of failed saves of one file: the first failure says it all (a save that
// keeps failing fails at every change), the save that works again says how many failed.
class SaveFailures {
  public:
    // Whether the save worked (no `problem`). `consequence` ends the error line: "progress is not
    // being saved".
    bool Note(const Log& log, std::string_view name, const std::optional<std::string>& problem,
              std::string_view consequence);
    bool any() const { return inARow_ > 0; }

  private:
    std::uint64_t inARow_ = 0;  // since the last save that worked
};

// Removes `folder/name` and flushes the folder, so that a crash cannot bring the file back; the
// reason when it could not (a file that is not there is no problem).
std::optional<std::string> RemoveFileDurably(const std::filesystem::path& folder,
                                             std::string_view name);

// Removes the temporary files of `name` that saves killed halfway left in the folder (files and
// links only: a folder under such a name is not ours).
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder, std::string_view name);

// Reads at most limit + 1 bytes, so an oversized file is seen without reading all of it; on a
// failure `why` says what went wrong.
std::optional<std::string> ReadFileCapped(const std::filesystem::path& file, std::size_t limit,
                                          std::string& why);

struct AsideResult {
    bool kept = false;
    std::string text;  // "kept aside as prefs.txt.corrupt-3", or why it could not be
};

// How many files set aside a folder keeps of one name; older ones are removed.
inline constexpr int kKeptAside = 5;

// Moves an unusable `folder/name` to "<name>.corrupt-N", N one past the highest there, so the next
// save does not destroy it, then removes all but the newest kKeptAside of them (files and links
// only).
AsideResult KeepFileAside(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
