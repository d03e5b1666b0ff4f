#pragma once

#include <filesystem>

namespace driver {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// this goes away.
class TemporaryFolder {
  public:
    TemporaryFolder();  // throws std::filesystem::filesystem_error when none can be made
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace driver
