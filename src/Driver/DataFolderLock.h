#pragma once

#include <filesystem>
#include <string>

namespace driver {

// Keeps a second copy of the game off a data folder while one plays from it: two copies saving
// into one folder would each replace what the other saved. The lock is an flock on the folder
// itself, held from construction to destruction and let go by the system if the game dies; no
// file in the folder (a link, a folder, one without rights) can stand in its way. It stays on the
// folder it was taken on: one removed and made again is another, and the game's files save only
// in the folder they started in.
class DataFolderLock {
  public:
    enum class Outcome {
        Held,         // this copy has the folder to itself
        InUse,        // another copy holds it
        Unavailable,  // no lock can be taken (see problem()): the game must not play on it
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string problem_;
};

}  // namespace driver
