#include "Driver/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace driver {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    // Read access is all a lock needs, so a folder the game may not write is locked as well.
    // Never inherited by a program the game starts (a browser).
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
