#pragma once

#include <string>

namespace gb {

/// Keeps two games off one data folder. Each process keeps its settings in memory and writes
/// them through, so two games on one folder would each overwrite the other's progress. A game
/// holds the folder alone; tools that only read and write single settings (the automation
/// driver) share it with each other. The lock is a file lock on "<dataDir>/groundbreak.lock",
/// released when the holder ends, however it ends.
class DataFolderLock {
public:
    enum class Mode {
        Alone,   ///< a game: no other holder at all
        Shared,  ///< a driver: other shared holders, but no game
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock on `dataDir` (creating the folder). Returns "" when it is held, else the
    /// message for the player. A folder in which the lock file cannot be made (a read-only
    /// folder, whose settings are not written anyway) is not locked and gives "". Anything else
    /// in the lock file's place (a folder, a FIFO, a link that leads to itself) is an error.
    std::string Acquire(const std::string& dataDir, Mode mode);
    void Release();
    bool IsHeld() const { return fd >= 0; }

    /// The lock file inside a data folder.
    static std::string LockPath(const std::string& dataDir);

private:
    int fd = -1;
};

}  // namespace gb
