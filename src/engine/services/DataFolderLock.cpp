/*
 * Holds a data folder by a non-blocking flock on a file in it, for as long as the descriptor in
 * `fd` stays open. Acquire returns a message when the start should be refused, and an empty string
 * both when the lock is held and when the folder goes unlocked; IsHeld tells these two apart.
 * Release closes the descriptor, which drops the lock but leaves the file in place.
 */
#include "engine/services/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace gb {

DataFolderLock::~DataFolderLock() { Release(); }

std::string DataFolderLock::LockPath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "groundbreak.lock").string();
}

void DataFolderLock::Release() {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::string DataFolderLock::Acquire(const std::string& dataDir, Mode mode) {
    // The old lock goes first, so after a failed Acquire none is held, even if one was before.
    Release();
    std::error_code ec;
    // An error here is not checked, because the open below then fails and reports it.
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = LockPath(dataDir);
    // Non-blocking: a FIFO in its place must not stop the start.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (file < 0) {
        const int error = errno;
        // Only a folder that cannot be written goes unlocked: its settings are not written either.
        if (error == EACCES || error == EROFS || error == EPERM) return "";
        return fmt::format("cannot lock the data folder {}: {} cannot be opened ({})", dataDir, path, std::strerror(error));
    }
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file);
        return fmt::format("cannot lock the data folder {}: {} is not a regular file; remove it", dataDir, path);
    }
    if (flock(file, (mode == Mode::Alone ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        if (error != EWOULDBLOCK) return "";
        return fmt::format(
            "another game or driver is already running with the data folder {}; close it first, or give this one a "
            "folder of its own with --data-dir DIR",
            dataDir);
    }
    fd = file;
    return "";
}

}  // namespace gb
