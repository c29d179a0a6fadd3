#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gb {

/// One stored value: a 32-bit integer, a 32-bit float or a text.
using SettingsValue = std::variant<int, float, std::string>;

/// What opening a settings file came to. `message` is empty when the file opened normally;
/// otherwise it is one line for the player's terminal saying what happened and what the game
/// does about it.
struct SettingsOpenStatus {
    enum class Result {
        Opened,      ///< the file was opened (or created) and every write is kept
        Recovered,   ///< the file was damaged, moved aside, and a fresh file was started
        ReadOnly,    ///< the file was read, but writes stay in memory for this run
        Unavailable  ///< the file could not be used; the store runs in memory for this run
    };
    Result result = Result::Opened;
    std::string message;
    std::string movedTo;  ///< where a damaged file was moved (Recovered only)

    /// Whether writes reach the disk.
    bool IsPersistent() const { return result == Result::Opened || result == Result::Recovered; }
};

/// The persistent key-value store behind the player's progress and options.
///
/// A key holds one value of one type; a read names its default and gets it back when the key
/// is absent or holds another type. Every write is committed to the SQLite file at once (WAL
/// journal, full sync), so it survives the process being killed right after the call. Values
/// are kept in memory as well, so reads never touch the disk. A store that is not opened on a
/// file (the default) keeps its values in memory only.
class SettingsStore {
public:
    /// An in-memory store.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (or creates, with its folders) the settings file at `path`, replacing what the
    /// store held. A file that is not a settings database, is corrupt or has a foreign schema is
    /// moved aside as "<path>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3" appended when that
    /// name is taken), with its -wal, -shm and -journal files, and a fresh file is started; it is
    /// never overwritten. A store written by a newer version (a higher version number, more
    /// tables, columns or value types) is read for what this version knows and written in place,
    /// leaving the rest. A file that cannot be written (read-only file, folder or disk) is read
    /// and left alone; one that cannot be read at all, or a newer store this version cannot read,
    /// leaves the store empty and in memory. Several processes may open the same file at once,
    /// even a fresh one; each waits up to a few seconds for the others. The status says which of
    /// these happened.
    SettingsOpenStatus Open(const std::string& path);
    /// Closes the file (if any) and empties the store; it is in memory afterwards.
    void OpenInMemory();
    /// Whether writes currently go to a file.
    bool IsPersistent() const;
    /// The file opened last ("" for an in-memory store).
    const std::string& Path() const { return path; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Each setter replaces the key's value (and type). It returns false when the value could
    /// not be committed to the file (also when the file asked for could not be opened); it is
    /// then still kept for this run, and `LastError` says why.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    /// The value of a key with its type, or nothing.
    std::optional<SettingsValue> Get(const std::string& key) const;
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    /// Runs `body` as one transaction: every write it makes reaches the file together or none
    /// does, so a kill or a failed write part way leaves the file as it was before. It takes the
    /// file's write lock first and reads every value afresh, so that a change `body` computes
    /// from stored values sees what other processes wrote, and nobody writes in between. A call
    /// inside `body` joins the outer transaction. Returns false when the writes could not be
    /// committed; they are then still kept for this run, and `LastError` says why.
    bool Atomically(const std::function<void()>& body);
    /// Adds `delta` to the integer at `key` (`defaultValue` when absent or of another type), read
    /// afresh and brought into `lo`..`hi`, and written in one transaction; the sum stops at `lo`
    /// and `hi` instead of wrapping.
    /// Returns the new value.
    int AddInt(const std::string& key, int64_t delta, int defaultValue, int lo, int hi);
    /// Reads `key` afresh from the file, so that another process's write is seen (no-op in memory).
    void Refresh(const std::string& key);

    /// The last write failure ("" when none happened since the file was opened).
    const std::string& LastError() const { return lastError; }

private:
    bool Write(const std::string& key, const SettingsValue& value);
    void CloseFile();
    /// Checks an opened file and loads its values; "" on success, else why it is unusable.
    std::string LoadFile(bool writable, bool& damaged);
    bool Exec(const char* sql, std::string& error);
    bool Commit(const std::string& key, const SettingsValue* value);
    bool CommitRow(const std::string& key, const SettingsValue* value);
    /// Writes rows stored in a form this version does not write (a value column declared with a
    /// type, a key that is not text) in its own form, after keeping a copy of the file; "" on
    /// success (`repairNote` then says what was done, if anything), else why the file is unusable.
    std::string RepairRows();
    /// Reads the rows of the settings table (all of them, or the one of `key`) into `out`.
    std::string ReadRows(const std::string* key, std::map<std::string, SettingsValue>& out);
    /// Replaces the cached values by the file's, keeping those whose last write failed.
    void ReloadAll();

    std::map<std::string, SettingsValue> values;
    std::string path;
    std::string lastError;
    std::string unavailableReason;  ///< why the file asked for could not be opened
    std::string repairNote;         ///< what RepairRows did at the last open ("" when nothing)
    std::string repairCopy;         ///< where it kept the original
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    bool readOnly = false;
    /// Keys whose last write did not reach the file; a fresh read leaves their value alone.
    std::set<std::string> unsaved;
    int transactionDepth = 0;
    bool transactionFailed = false;            ///< a write of the open transaction failed
    std::set<std::string> transactionKeys;     ///< keys written in the open transaction
};

}  // namespace gb
