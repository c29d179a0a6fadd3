/*
 * Claims a data folder by holding an open descriptor with a flock on it; closing the descriptor
 * gives the lock up. The file itself stays on disk, so its presence does not mean that the folder
 * is in use.
 */
#include "engine/services/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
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
    // One object holds at most one lock, and the earlier one is gone even if this attempt fails.
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = LockPath(dataDir);
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise
    // prolong the lock.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return "";
    // LOCK_NB makes a taken lock fail at once instead of waiting.
    if (flock(file, (mode == Mode::Alone ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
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
