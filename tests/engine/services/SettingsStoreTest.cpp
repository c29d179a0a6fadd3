#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/services/SettingsStore.hpp"
#include "engine/services/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;
using Result = SettingsOpenStatus::Result;

// No file is opened here, so the store works in memory from construction. Each case writes at most
// one type and reads the key as all three: after SetInt of 42, GetInt gives 42 while GetFloat and
// GetString give 2.5 and dflt.
TEST(SettingsStore, AReadOfAnotherTypeOrAnAbsentKeyGivesTheDefault) {
    enum class Kind { None, Int, Float, String };
    struct Case {
        Kind written;
        int expectInt;
        float expectFloat;
        std::string expectString;
    };
    // Defaults used for every read: -7, 2.5f, "dflt". Written values: 42, 0.25f, "text".
    const Case cases[] = {
        {Kind::None, -7, 2.5f, "dflt"},
        {Kind::Int, 42, 2.5f, "dflt"},
        {Kind::Float, -7, 0.25f, "dflt"},
        {Kind::String, -7, 2.5f, "text"},
    };
    for (const Case& c : cases) {
        SettingsStore store;
        if (c.written == Kind::Int) store.SetInt("k", 42);
        if (c.written == Kind::Float) store.SetFloat("k", 0.25f);
        if (c.written == Kind::String) store.SetString("k", "text");
        SCOPED_TRACE(static_cast<int>(c.written));
        EXPECT_EQ(store.GetInt("k", -7), c.expectInt);
        EXPECT_EQ(store.GetFloat("k", 2.5f), c.expectFloat);
        EXPECT_EQ(store.GetString("k", "dflt"), c.expectString);
        EXPECT_EQ(store.HasKey("k"), c.written != Kind::None);
    }
    SettingsStore store;
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    // The last write decides the type.
    store.SetInt("k", 1);
    store.SetString("k", "now text");
    // The earlier int 1 is replaced, not kept beside the text, so the int read falls to its
    // default 9.
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k"), "now text");
}

/// A store on a file in a fresh folder, reopened on demand.
class SettingsFile : public testing::Test {
protected:
    test::TempDir dir;
    // Initialised from dir, so it must stay declared after it. The parent folders do not exist
    // yet; the first Open has to create them.
    std::string path = dir.Path("nested/folders/settings.db");

    /// Opens a new store on `path` and expects a normal open.
    std::unique_ptr<SettingsStore> Reopen() {
        // Returned by pointer so that a test can close the store with reset() before opening the
        // file again; a temporary, as in Reopen()->SetInt(...), closes at the end of its
        // statement.
        auto store = std::make_unique<SettingsStore>();
        const SettingsOpenStatus status = store->Open(path);
        EXPECT_EQ(status.result, Result::Opened) << status.message;
        EXPECT_TRUE(status.message.empty());
        return store;
    }
};

TEST_F(SettingsFile, ValuesAndHostileKeysRoundTripBitExactAcrossReopen) {
    // SQL fragments, non-ASCII text, the empty key and two keys that differ only in case. Each
    // gets its own value, so merged keys would show as a wrong value or a short count below.
    const std::string hostile[] = {
        "'; DROP TABLE settings; --", "\"); DELETE FROM settings; --", "Ünïcødé 键 🚜", "", "key",
        "Cash", "cash",
    };
    // Values that a detour through decimal text or a lossy conversion could change, such as
    // negative zero, the smallest denormal and a NaN with payload bits.
    const float floats[] = {0.1f, -0.1f, 1.0f / 3.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};
    {
        auto store = Reopen();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("max", INT_MAX));
        EXPECT_TRUE(store->SetInt("min", INT_MIN));
        EXPECT_TRUE(store->SetInt("neg", -200));
        for (size_t i = 0; i < std::size(floats); ++i) EXPECT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
        for (size_t i = 0; i < std::size(hostile); ++i) {
            EXPECT_TRUE(store->SetString(hostile[i], "value " + std::to_string(i) + "'; --"));
        }
        // The NUL-bearing key is a different key from its prefix.
        EXPECT_TRUE(store->SetString(std::string("key\0with nul", 12), "with nul"));
    }
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("neg"), -200);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Compared as bits, because NaN differs from itself under == and -0.0f equals 0.0f: a
        // float comparison would fail on the one and miss a lost sign on the other.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    }
    for (size_t i = 0; i < std::size(hostile); ++i) {
        EXPECT_EQ(store->GetString(hostile[i]), "value " + std::to_string(i) + "'; --") << hostile[i];
    }
    EXPECT_EQ(store->GetString(std::string("key\0with nul", 12)), "with nul");
    // 3 ints, 8 floats, 7 hostile keys and the NUL-bearing key make 19.
    EXPECT_EQ(store->Keys().size(), 3 + std::size(floats) + std::size(hostile) + 1);

    // Deletions are kept too.
    EXPECT_TRUE(store->DeleteKey("max"));
    // Closed first, since assigning Reopen() directly would open the second store while the first
    // still held the file.
    store.reset();
    store = Reopen();
    EXPECT_FALSE(store->HasKey("max"));
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
}

TEST_F(SettingsFile, ACommittedWriteSurvivesTheProcessBeingKilled) {
    // The temporary store closes at the end of this statement, so no connection is open at the
    // fork; SQLite connections must not be carried into a child process.
    Reopen()->SetInt("Cash", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No test code runs here: the child writes and dies without closing anything.
        SettingsStore store;
        const bool ok = store.Open(path).IsPersistent() && store.SetInt("Cash", 1180) &&
                        store.SetFloat("sound", 0.1f) && store.SetString("a", "rewarded ad is called");
        // _exit runs no destructors, so the child's copy of dir does not delete the folder the
        // parent still uses. Codes 3 and 4 tell a failed write from a kill that had no effect.
        if (!ok) _exit(3);
        // SIGKILL cannot be caught, so nothing is flushed or closed on the way out: the parent
        // finds only what each setter had committed before it returned.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The killed writer left its journal behind; the next open replays it.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Cash"), 1180);
    EXPECT_EQ(store->GetFloat("sound"), 0.1f);
    EXPECT_EQ(store->GetString("a"), "rewarded ad is called");
}

/// Writes a file that is not a usable settings database at `path`.
using Damage = std::function<void(const std::string& path)>;

// Builds a valid SQLite file that has no settings table. The old database and its companions go
// first, or the new table would join the existing ones and a leftover journal could be applied to
// the new file. Returns void because the ASSERT macros need it.
void ForeignDatabase(const std::string& path) {
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Stores 40 values of 300 bytes, 12,000 in all, so that the file must grow past 8192 bytes. The
// inner scope closes the store before the bytes are read, which brings the journal's content into
// the main file.
void CorruptSettings(const std::string& path) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path).IsPersistent());
        for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
    }
    // Scribble over the second page, the root of the settings table.
    std::string bytes = test::TempDir::ReadFile(path);
    ASSERT_GT(bytes.size(), 8192u);
    // Leaves the first page with the SQLite header whole, so the file still passes for a database
    // and the damage only shows inside the table. Byte 4096 becomes 7 and byte 4097 becomes 138.
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    test::TempDir::WriteFile(path, bytes);
}

TEST_F(SettingsFile, ADamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        Damage damage;
    };
    const Case cases[] = {
        {"text file", [](const std::string& p) { test::TempDir::WriteFile(p, "Cash=1180\nthis is no database\n"); }},
        {"foreign schema", ForeignDatabase},
        {"corrupt pages", CorruptSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so a moved file from one case cannot pass for one
        // of the next.
        fs::remove_all(dir.Path("nested"));
        fs::create_directories(dir.Path("nested/folders"));
        c.damage(path);
        // Read before Open, so that the moved file can be compared byte for byte with what was
        // there.
        const std::string original = test::TempDir::ReadFile(path);
        ASSERT_FALSE(original.empty());

        SettingsStore store;
        const SettingsOpenStatus status = store.Open(path);
        EXPECT_EQ(status.result, Result::Recovered);
        EXPECT_NE(status.message.find("settings database " + path + " is damaged ("), std::string::npos)
            << status.message;
        EXPECT_NE(status.message.find("moved it to " + status.movedTo + " and started with empty settings"),
                  std::string::npos)
            << status.message;
        EXPECT_EQ(status.movedTo.rfind(path + ".damaged-", 0), 0u) << status.movedTo;
        EXPECT_TRUE(test::TempDir::ReadFile(status.movedTo) == original);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(store.SetInt("Cash", 5));
        // Takes this store off the file, so the 5 that Reopen finds was committed to the fresh
        // database and not merely held here.
        store.OpenInMemory();
        EXPECT_EQ(Reopen()->GetInt("Cash"), 5);

        // A second damage in the same second gets its own name; the first stays as it was.
        c.damage(path);
        const std::string again = test::TempDir::ReadFile(path);
        const SettingsOpenStatus second = store.Open(path);
        EXPECT_EQ(second.result, Result::Recovered);
        EXPECT_NE(second.movedTo, status.movedTo);
        EXPECT_TRUE(test::TempDir::ReadFile(second.movedTo) == again);
        EXPECT_TRUE(test::TempDir::ReadFile(status.movedTo) == original);
    }
}

TEST_F(SettingsFile, AnUnusablePathIsReportedAndTheStoreRunsInMemory) {
    test::TempDir::WriteFile(dir.Path("plainfile"), "keep me");
    fs::create_directories(dir.Path("afolder/inside"));
    // The first path has a plain file where a folder is needed, the second names a folder where a
    // file is needed. Neither obstacle may be moved or deleted to make room.
    const std::string paths[] = {dir.Path("plainfile/settings.db"), dir.Path("afolder")};
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        SettingsStore store;
        const SettingsOpenStatus status = store.Open(p);
        EXPECT_EQ(status.result, Result::Unavailable);
        EXPECT_FALSE(status.IsPersistent());
        EXPECT_NE(status.message.find("settings database " + p + " cannot be used ("), std::string::npos)
            << status.message;
        EXPECT_FALSE(store.IsPersistent());
        // Kept for this run, but not reported as saved.
        EXPECT_FALSE(store.SetInt("g", 1));
        EXPECT_NE(store.LastError().find("cannot save setting \"g\""), std::string::npos) << store.LastError();
        EXPECT_EQ(store.GetInt("g"), 1);
    }
    EXPECT_EQ(test::TempDir::ReadFile(dir.Path("plainfile")), "keep me");
    EXPECT_TRUE(fs::is_directory(dir.Path("afolder/inside")));
    // plainfile and afolder make 2; a third entry would be something Open had created or moved
    // there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), 2);
}

TEST_F(SettingsFile, AFileWithoutWriteOrReadPermissionIsNeitherWrittenNorMoved) {
    Reopen()->SetInt("T_Levels", 4);
    const std::string original = test::TempDir::ReadFile(path);

    chmod(path.c_str(), 0444);
    test::RunUnprivileged([&] {
        SettingsStore store;
        const SettingsOpenStatus status = store.Open(path);
        EXPECT_EQ(status.result, Result::ReadOnly) << status.message;
        EXPECT_NE(status.message.find(path + " is read-only"), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("will not be saved"), std::string::npos) << status.message;
        EXPECT_EQ(store.GetInt("T_Levels", 1), 4);
        EXPECT_FALSE(store.SetInt("T_Levels", 5));
        EXPECT_EQ(store.GetInt("T_Levels", 1), 5);
        EXPECT_FALSE(store.LastError().empty());
        // A refused write stays for this run: reading afresh or a transaction does not undo it.
        EXPECT_FALSE(store.Atomically([&] { store.AddInt("T_Levels", 1, 1, 1, 26); }));
        store.Refresh("T_Levels");
        EXPECT_EQ(store.GetInt("T_Levels", 1), 6);
    });

    chmod(path.c_str(), 0);
    test::RunUnprivileged([&] {
        SettingsStore store;
        const SettingsOpenStatus status = store.Open(path);
        EXPECT_EQ(status.result, Result::Unavailable) << status.message;
        EXPECT_TRUE(status.movedTo.empty());
        EXPECT_FALSE(store.HasKey("T_Levels"));
    });

    chmod(path.c_str(), 0644);
    EXPECT_TRUE(test::TempDir::ReadFile(path) == original);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

// A data folder on a read-only disk, or without write permission, still holds the player's
// progress: it is read, and the player is told it will not be saved.
TEST_F(SettingsFile, AReadableStoreInAFolderThatCannotBeWrittenIsRead) {
    const std::string folder = fs::path(path).parent_path().string();
    // A clean close leaves the data in the main file, while a killed writer leaves committed
    // values in the -wal journal, which a reader must honour even where it cannot write to the
    // folder.
    for (const bool killedWriter : {false, true}) {
        SCOPED_TRACE(killedWriter ? "journal left by a killed writer" : "closed cleanly");
        fs::remove_all(folder);
        if (killedWriter) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SettingsStore store;
                if (!store.Open(path).IsPersistent() || !store.SetInt("T_Levels", 7) || !store.SetInt("Cash", 1180)) _exit(3);
                kill(getpid(), SIGKILL);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            auto store = Reopen();
            store->SetInt("T_Levels", 7);
            store->SetInt("Cash", 1180);
        }
        // Mode 0555 forbids creating files in the folder, while SQLite's journal mode with -wal
        // and -shm files normally needs to create them beside the database.
        chmod(folder.c_str(), 0555);
        test::RunUnprivileged([&] {
            SettingsStore store;
            const SettingsOpenStatus status = store.Open(path);
            EXPECT_EQ(status.result, Result::ReadOnly) << status.message;
            EXPECT_NE(status.message.find("will not be saved"), std::string::npos) << status.message;
            EXPECT_EQ(store.GetInt("T_Levels"), 7);
            EXPECT_EQ(store.GetInt("Cash"), 1180);
            EXPECT_FALSE(store.SetInt("Cash", 0));
        });
        // Write permission must be back before the reopen and before the next pass removes the
        // folder. Reading 1180 shows that the refused write of 0 left no trace.
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(Reopen()->GetInt("Cash"), 1180);
    }
}

// A later version of the game may add to the store; this version reads what it knows, writes
// in place and leaves the rest, and never calls such a store damaged.
TEST_F(SettingsFile, AStoreFromANewerVersionIsReadAndItsAdditionsAreKept) {
    struct Case {
        const char* name;
        const char* sql;    // run on a store holding Cash = 1180
        const char* check;  // a query of what the newer version added
        const char* kept;   // its answer afterwards
    };
    const Case cases[] = {
        {"higher version", "PRAGMA user_version = 7;", "PRAGMA user_version", "7"},
        {"extra column", "ALTER TABLE settings ADD COLUMN synced INTEGER NOT NULL DEFAULT 0;"
                         "UPDATE settings SET synced = 42; PRAGMA user_version = 2;",
         "SELECT synced FROM settings WHERE key = 'Cash'", "42"},
        {"extra table", "CREATE TABLE garage (slot INTEGER, paint TEXT); INSERT INTO garage VALUES (1, 'red');",
         "SELECT paint FROM garage", "red"},
        {"unknown value type", "INSERT INTO settings VALUES ('Badge', 'vec3', '1,2,3'); PRAGMA user_version = 3;",
         "SELECT value FROM settings WHERE key = 'Badge'", "1,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path("nested"));
        Reopen()->SetInt("Cash", 1180);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);

        {
            auto store = Reopen();
            EXPECT_EQ(store->GetInt("Cash"), 1180);
            // Only the last case adds Badge, with a type this store does not know. The key counts
            // as absent, yet its row must survive the writes below.
            EXPECT_FALSE(store->HasKey("Badge"));
            // One update and one insert. In the extra column case, replacing the whole row would
            // reset synced from 42 to its default 0, and an insert of three unnamed values would
            // fail on a table of four columns.
            EXPECT_TRUE(store->SetInt("Cash", 2260));
            EXPECT_TRUE(store->SetInt("T_Levels", 4));
        }
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("Cash"), 2260);
        EXPECT_EQ(store->GetInt("T_Levels"), 4);
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
            EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
        }
        // What the newer version added is still there.
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // Gives the first column of the first row as text, with separate markers for no result and
        // for SQL NULL. The text is copied before the statement is finalized, because SQLite's
        // pointer is not valid after that.
        auto scalar = [&](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            std::string out = "<none>";
            if (sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                out = text ? text : "<null>";
            }
            sqlite3_finalize(stmt);
            return out;
        };
        EXPECT_EQ(scalar(c.check), c.kept);
        sqlite3_close(raw);
    }
}

// Several games (or a game, the driver and the tests) started together on a fresh folder: each
// opens the store and every write each one was told was saved is there afterwards.
TEST_F(SettingsFile, ProcessesStartedTogetherOnAFreshFolderLoseNoWrite) {
    // 4 processes with 150 writes each give 600 distinct keys, such as p2-149, so a lost write
    // shows as a lower count at the end.
    constexpr int kProcesses = 4;
    constexpr int kWrites = 150;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir.Path("nested"));
        // The pipe is a start gate: children block in read, which returns 0 only when no write end
        // is open. Each child therefore closes its inherited copy first, and the parent closing
        // its own releases them together.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(gate[1]);
                char go;
                if (read(gate[0], &go, 1) != 0) _exit(5);  // all start when the gate closes
                SettingsStore store;
                const SettingsOpenStatus status = store.Open(path);
                // Recovered would mean that one process took another's half-created database for a
                // damaged one and moved it away, so only Opened will do.
                if (status.result != Result::Opened) {
                    std::fprintf(stderr, "process %d: %s\n", p, status.message.c_str());
                    _exit(3);
                }
                for (int i = 0; i < kWrites; ++i) {
                    if (!store.SetInt("p" + std::to_string(p) + "-" + std::to_string(i), i)) {
                        std::fprintf(stderr, "process %d: %s\n", p, store.LastError().c_str());
                        _exit(4);
                    }
                }
                _exit(0);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        // All children are reaped before the count, so no writer is still at work when the store
        // is opened again.
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
        }
        auto store = Reopen();
        EXPECT_EQ(store->Keys().size(), static_cast<size_t>(kProcesses * kWrites));
    }
}

// A store whose value column was declared with a type (an older or foreign file) turns what is
// written into text or reals, and a row of another type can stand beside the right one. What can
// be read is read and written again in this version's form, the rest is dropped, and the file as
// it was is kept beside it with a message; a write afterwards survives a restart.
TEST_F(SettingsFile, ValuesOfTheWrongStorageTypeAreConvertedWithACopyKept) {
    auto retype = [](const char* type) {
        return std::string("CREATE TABLE t2 (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ") + type +
               " NOT NULL); INSERT INTO t2 SELECT * FROM settings; DROP TABLE settings; ALTER TABLE t2 RENAME TO settings;";
    };
    struct Case {
        const char* name;
        std::string sql;
        int dropped;  // settings that cannot be read
    };
    const Case cases[] = {
        {"value declared TEXT", retype("TEXT"), 0},
        {"value declared REAL", retype("REAL"), 0},
        {"value declared INTEGER", retype("INTEGER"), 0},
        {"a blob key shadowing the text one", "INSERT INTO settings VALUES (CAST('Cash' AS BLOB), 'string', 'lots');", 1},
        {"an int stored as text", "UPDATE settings SET value = '1180' WHERE key = 'Cash';", 0},
        {"an int that is no number", "INSERT INTO settings VALUES ('T_Levels', 'int', 'four');", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path("nested"));
        {
            auto store = Reopen();
            store->SetInt("Cash", 1180);
            store->SetFloat("sound", 0.25f);
            store->SetString("a", "rewarded ad is called");
            store->SetString("digits", "123");
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);

        {
            SettingsStore store;
            const SettingsOpenStatus status = store.Open(path);
            EXPECT_EQ(status.result, Result::Recovered) << status.message;
            EXPECT_NE(status.message.find("dropped " + std::to_string(c.dropped) + " that could not be read"), std::string::npos)
                << status.message;
            EXPECT_NE(status.message.find("the original is kept at " + status.movedTo), std::string::npos) << status.message;
            EXPECT_TRUE(fs::is_regular_file(status.movedTo));
            EXPECT_EQ(store.GetInt("Cash"), 1180);
            EXPECT_EQ(store.GetFloat("sound"), 0.25f);
            EXPECT_EQ(store.GetString("a"), "rewarded ad is called");
            EXPECT_EQ(store.GetString("digits"), "123");
            EXPECT_TRUE(store.SetInt("Cash", 2260));
            EXPECT_TRUE(store.SetString("digits", "0042"));
        }
        auto store = Reopen();  // sound now: opens without a word
        EXPECT_EQ(store->GetInt("Cash"), 2260);
        EXPECT_EQ(store->GetString("digits"), "0042");
        EXPECT_EQ(store->GetFloat("sound"), 0.25f);
    }
}

TEST(SettingsStore, AnAddedAmountStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    struct Case {
        std::optional<SettingsValue> stored;  // nothing: the key is absent
        int64_t delta;
        int expect;
    };
    // Range 0..INT_MAX throughout, default 0: what the cash balance uses.
    const Case cases[] = {
        {std::nullopt, 1180, 1180},
        {1180, 1180, 2360},
        {300, -500, 0},
        {INT_MAX - 100, 1075, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {0, INT64_MIN, 0},
        {5, INT64_MAX, INT_MAX},
        {-2147483000, 10, 10},       // a negative balance from an older version comes back into range
        {std::string("9"), 7, 7},    // another type reads as the default
    };
    for (const Case& c : cases) {
        SettingsStore store;
        if (c.stored) std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) store.SetInt("Cash", v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) store.SetFloat("Cash", v);
            else store.SetString("Cash", v);
        }, *c.stored);
        SCOPED_TRACE(c.delta);
        EXPECT_EQ(store.AddInt("Cash", c.delta, 0, 0, INT_MAX), c.expect);
        EXPECT_EQ(store.GetInt("Cash", -1), c.expect);
    }
}

// A purchase is two writes (the machine, its price); whatever ends the transaction part way, the
// file holds both or neither.
TEST_F(SettingsFile, ATransactionKeepsAllOfItsWritesOrNoneWhateverEndsItPartWay) {
    enum class End { Completes, KilledBeforeAnyWrite, KilledAfterTheFirstWrite, KilledAtTheEndOfTheBody, Throws };
    const End ends[] = {End::Completes, End::KilledBeforeAnyWrite, End::KilledAfterTheFirstWrite,
                        End::KilledAtTheEndOfTheBody, End::Throws};
    for (const End end : ends) {
        SCOPED_TRACE(static_cast<int>(end));
        fs::remove_all(dir.Path("nested"));
        Reopen()->SetInt("Cash", 5000);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store;
            if (!store.Open(path).IsPersistent()) _exit(3);
            auto killIf = [&](End at) {
                if (end == at) kill(getpid(), SIGKILL);
            };
            try {
                const bool ok = store.Atomically([&] {
                    killIf(End::KilledBeforeAnyWrite);
                    store.SetInt("Vehicle5Status", 1);
                    killIf(End::KilledAfterTheFirstWrite);
                    store.AddInt("Cash", -2500, 0, 0, INT_MAX);
                    killIf(End::KilledAtTheEndOfTheBody);
                    if (end == End::Throws) throw std::runtime_error("handler failed");
                });
                _exit(ok ? 0 : 4);
            } catch (const std::runtime_error&) {
                // The writes stay in this run's memory, but the file is as before.
                _exit(store.GetInt("Vehicle5Status") == 1 ? 6 : 5);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (end == End::Completes) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else if (end == End::Throws) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 6);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status));
        }
        auto store = Reopen();
        const bool bought = end == End::Completes;
        EXPECT_EQ(store->GetInt("Vehicle5Status"), bought ? 1 : 0);
        EXPECT_EQ(store->GetInt("Cash"), bought ? 2500 : 5000);
    }
}

// Two games (or drivers) on one folder each hold the values they read at the start. A change to
// an amount reads the file, not that copy, so both changes are kept in any order.
TEST_F(SettingsFile, ChangesFromTwoStoresOnOneFileAddUpInAnyOrder) {
    struct Step {
        int store;  // 0 or 1
        int delta;
    };
    const std::vector<std::vector<Step>> orders = {
        {{0, 1180}, {1, 1000}},
        {{1, 1000}, {0, 1180}},
        {{0, 1180}, {1, 1000}, {0, -500}, {1, 6085}},
        {{0, -9000}, {1, 1180}},
    };
    for (const auto& order : orders) {
        fs::remove_all(dir.Path("nested"));
        Reopen()->SetInt("Cash", 5000);
        SettingsStore stores[2];
        for (SettingsStore& s : stores) ASSERT_TRUE(s.Open(path).IsPersistent());
        int64_t expect = 5000;
        for (const Step& step : order) {
            expect = std::max<int64_t>(expect + step.delta, 0);
            SCOPED_TRACE(testing::Message() << "store " << step.store << " adds " << step.delta);
            EXPECT_EQ(stores[step.store].AddInt("Cash", step.delta, 0, 0, INT_MAX), expect);
        }
        // A transaction reads afresh too, and a single refreshed key sees the other's write.
        stores[0].Atomically([&] { stores[0].SetInt("T_Levels", stores[0].GetInt("T_Levels", 1) + 1); });
        stores[1].Atomically([&] { stores[1].SetInt("T_Levels", stores[1].GetInt("T_Levels", 1) + 1); });
        stores[0].Refresh("T_Levels");
        EXPECT_EQ(stores[0].GetInt("T_Levels"), 3);
        EXPECT_EQ(Reopen()->GetInt("Cash"), expect);
    }
}


}  // namespace
}  // namespace gb
