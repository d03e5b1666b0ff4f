/*
 * Saves files so that a crash or power loss leaves either the old content or the new, and reads,
 * removes and sets aside such files. ReplaceFileDurably writes a temporary file, flushes it,
 * renames it over the old one and flushes the folder, in that order. A FolderHandle remembers
 * which folder was opened for the first save, and later saves go on only while the path still
 * leads there. The replacing and removing functions return the reason for a failure, or nothing on
 * success.
 */
#include "Engine/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Every save's temporary file starts so; older versions of the store used the bare prefix.
std::string TemporaryPrefix(std::string_view name) {
    return std::string(name) + ".tmp";
}

// A write may take just a part of the bytes, so the rest is offered again until none is left.
// Empty content succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A file of this save's own, created fresh: never one another copy of the game is writing, and
// never a link planted under the name (that would make the save write outside the data folder).
// Anything already at a name (a stray file, a folder) only moves the save on to the next name.
int CreateTemporaryFile(const fs::path& folder, std::string_view name, std::uint64_t& saves,
                        fs::path& temp, std::string& problem) {
    constexpr int kMaxTries = 100;
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        // For the name save.dat, process 41 and a counter at 6, the file is save.dat.tmp-41-7. The
        // counter is the caller's and goes up on a failed try too, so the next try gets another
        // name.
        temp = folder / (TemporaryPrefix(name) + '-' + std::to_string(::getpid()) + '-' +
                         std::to_string(++saves));
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) {
                problem = "cannot create " + temp.filename().string() + ": " + ErrnoText(errno);
            }
            return fd;
        }
    }
    problem = "cannot create a temporary file: every name tried is taken";
    return -1;
}

// Writes a temporary file to disk; on failure returns the reason and leaves no temporary file.
std::optional<std::string> WriteDurably(const fs::path& folder, std::string_view fileName,
                                        std::uint64_t& saves, std::string_view content,
                                        fs::path& temp) {
    std::string created;
    const int fd = CreateTemporaryFile(folder, fileName, saves, temp, created);
    if (fd < 0) {
        return created;
    }
    const std::string name = temp.filename().string();
    std::optional<std::string> problem;
    // The flush has to come before the caller's rename: otherwise the new name could reach the
    // disk ahead of the content, and a power loss would leave an empty or partial file.
    if (!WriteAll(fd, content)) {
        problem = "cannot write " + name + ": " + ErrnoText(errno);
    } else if (::fsync(fd) != 0) {
        problem = "cannot flush " + name + ": " + ErrnoText(errno);
    }
    // Some file systems report a failed write as late as close. An earlier problem is kept, being
    // the first cause.
    if (::close(fd) != 0 && !problem) {
        problem = "cannot close " + name + ": " + ErrnoText(errno);
    }
    if (problem) {
        ::unlink(temp.c_str());
    }
    return problem;
}

// Makes the rename itself survive a power loss.
std::optional<std::string> SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return "cannot open the data folder: " + ErrnoText(errno);
    }
    std::optional<std::string> problem;
    if (::fsync(fd) != 0) {
        problem = "cannot flush the data folder: " + ErrnoText(errno);
    }
    ::close(fd);
    return problem;
}

// The number N of a "<name>.corrupt-N", or 0 when `found` is not one.
std::uint64_t AsideNumber(std::string_view found, std::string_view prefix) {
    // At most 18 digits: 999999999999999999 and the number after it both fit in 64 bits, so
    // neither the sum below nor the next number handed out can overflow.
    if (!found.starts_with(prefix) || found.size() == prefix.size() ||
        found.size() - prefix.size() > 18) {
        return 0;
    }
    std::uint64_t n = 0;
    for (const char c : found.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // For a name ending in corrupt-12, n goes from 1 to 1 * 10 + 2 = 12. A file numbered 0 gives 0
    // too and so is not counted.
    return n;
}

struct AsideFile {
    std::uint64_t number = 0;
    fs::path path;
    bool removable = false;  // a file or a link, never a folder
};

std::vector<AsideFile> AsideFiles(const fs::path& folder, std::string_view prefix,
                                  std::error_code& error) {
    std::vector<AsideFile> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::uint64_t n = AsideNumber(entry.path().filename().string(), prefix);
        if (n > 0) {
            std::error_code ignored;
            const fs::file_type type = entry.symlink_status(ignored).type();
            files.push_back({n, entry.path(),
                             type == fs::file_type::regular || type == fs::file_type::symlink});
        }
    }
    // Highest number first: KeepFileAside takes the next number from the front and keeps files
    // from there on.
    std::sort(files.begin(), files.end(),
              [](const AsideFile& a, const AsideFile& b) { return a.number > b.number; });
    return files;
}

}  // namespace

// O_DIRECTORY makes the open fail for anything but a folder. Without the device and inode numbers
// Names would have nothing to compare, so a failed fstat gives the descriptor up as well.
FolderHandle::FolderHandle(const fs::path& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    struct stat held {};
    if (fd_ >= 0 && ::fstat(fd_, &held) == 0) {
        device_ = static_cast<std::uint64_t>(held.st_dev);
        inode_ = static_cast<std::uint64_t>(held.st_ino);
    } else if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// The source is left with -1, so its destructor does not close the descriptor that has moved here.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    // Moving onto itself would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The numbers are the ones the folder had when it was opened: a file system may look a held
// folder up by its path again (the browser's does).
bool FolderHandle::Names(const fs::path& folder) const {
    struct stat named {};
    // On usual Unix file systems the open descriptor keeps the inode from being given to a new
    // folder, so a folder deleted and made again under the same path shows other numbers.
    return fd_ >= 0 && ::stat(folder.c_str(), &named) == 0 &&
           static_cast<std::uint64_t>(named.st_dev) == device_ &&
           static_cast<std::uint64_t>(named.st_ino) == inode_;
}

std::optional<std::string> ReplaceFileDurably(const fs::path& folder, FolderHandle& held,
                                              std::string_view name, std::string_view content,
                                              std::uint64_t& saves) {
    if (!held.valid()) {
        std::error_code error;
        fs::create_directories(folder, error);
        // Opening decides whether the folder is usable; the error from creating it serves just for
        // the message.
        held = FolderHandle(folder);
        if (!held.valid()) {
            return "cannot create the data folder: " +
                   (error ? error.message() : std::string("not a folder"));
        }
    } else if (!held.Names(folder)) {
        return "the data folder was removed or replaced while the game ran, so nothing is saved "
               "in it";
    }
    fs::path temp;
    if (auto problem = WriteDurably(folder, name, saves, content, temp)) {
        return problem;
    }
    // Both names are in one folder, so the rename replaces the file in one step: a reader finds
    // the old content or the new, not a mix.
    if (::rename(temp.c_str(), (folder / name).c_str()) != 0) {
        // Taken before the unlink, which may set errno itself.
        const int renameError = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + std::string(name) + ": " + ErrnoText(renameError);
    }
    // A problem reported from here comes after the rename: the new content is already in place,
    // but may not survive a power loss.
    return SyncFolder(folder);
}

std::optional<std::string> RemoveFileDurably(const fs::path& folder, std::string_view name) {
    if (::unlink((folder / name).c_str()) != 0) {
        const int error = errno;
        // A file already gone is what the caller wants, so it counts as success.
        if (error == ENOENT) {
            return std::nullopt;
        }
        return "cannot remove " + std::string(name) + ": " + ErrnoText(error);
    }
    return SyncFolder(folder);
}

void RemoveLeftoverTemporaryFiles(const fs::path& folder, std::string_view name) {
    const std::string prefix = TemporaryPrefix(name);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string found = entry.path().filename().string();
        std::error_code ignored;
        // Folders are left alone even under a matching name, and of a link the link itself goes,
        // not its target.
        const fs::file_type type = entry.symlink_status(ignored).type();
        if (found.starts_with(prefix) &&
            (type == fs::file_type::regular || type == fs::file_type::symlink)) {
            fs::remove(entry.path(), ignored);
        }
    }
}

std::optional<std::string> ReadFileCapped(const fs::path& file, std::size_t limit,
                                          std::string& why) {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        why = ErrnoText(errno);
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    // Reading stops once the content is over the limit, so a huge file is not taken in whole. The
    // result may then be longer than the limit by up to one buffer: with a limit of 20000, a large
    // file gives 32768 bytes, and that length tells the caller it was too big.
    while (content.size() <= limit) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        content.append(buffer, got);
        if (got < sizeof buffer) {
            break;
        }
    }
    const bool failed = std::ferror(stream) != 0;
    const int readError = errno;
    std::fclose(stream);
    if (failed) {
        why = ErrnoText(readError);
        return std::nullopt;
    }
    return content;
}

AsideResult KeepFileAside(const fs::path& folder, std::string_view name) {
    const std::string prefix = std::string(name) + ".corrupt-";
    std::error_code error;
    std::vector<AsideFile> earlier = AsideFiles(folder, prefix, error);
    if (error) {
        return {false, "could not keep it aside: " + error.message()};
    }
    // With 3 and 7 there, the next is 8: gaps are not filled, so the highest number stays the
    // newest.
    const std::uint64_t next = earlier.empty() ? 1 : earlier.front().number + 1;
    const fs::path target = folder / (prefix + std::to_string(next));
    // Never over anything (the folder is this copy's own while it runs, so nothing comes between).
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found) {
        return {false, "could not keep it aside: " + target.filename().string() + " is taken"};
    }
    fs::rename(folder / name, target, error);
    if (error) {
        return {false, "could not keep it aside: " + error.message()};
    }
    // The newest few are enough to look into; thousands would only fill the disk.
    int kept = 1;
    // The count starts at 1 for the file just set aside. Were kKeptAside 3, the two highest
    // earlier numbers would stay and the rest go; folders are neither counted nor removed.
    for (const AsideFile& file : earlier) {
        if (!file.removable) {
            continue;
        }
        if (kept < kKeptAside) {
            ++kept;
        } else {
            fs::remove(file.path, error);
        }
    }
    return {true, "kept aside as " + target.filename().string()};
}

// Logs just the first failure of a run, so repeated saves do not flood the log: three failures and
// then a success give one error and one line telling of 3 failed saves. Returns true when this
// save succeeded.
bool SaveFailures::Note(const Log& log, std::string_view name,
                        const std::optional<std::string>& problem, std::string_view consequence) {
    if (problem) {
        if (inARow_++ == 0) {
            log.Error("Could not save " + std::string(name) + ": " + *problem + "; " +
                      std::string(consequence));
        }
        return false;
    }
    if (inARow_ > 0) {
        log.Info("Saved " + std::string(name) + " again, after " + std::to_string(inARow_) +
                 " failed saves");
        inARow_ = 0;
    }
    return true;
}

}  // namespace engine
