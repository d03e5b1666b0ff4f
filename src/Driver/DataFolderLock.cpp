#include "Driver/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace driver {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Never through a link, and never inherited by a program the game starts (a browser).
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        // A folder we may not write still has a lock file if a copy ever made one.
        fd_ = ::open(file.c_str(), O_RDONLY | kFlags);
    }
    if (fd_ < 0) {
        problem_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        outcome_ = Outcome::InUse;
    } else {
        problem_ = std::strerror(error);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace driver
