#include "engine/services/SettingsStore.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Debug.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// Marks our files in the SQLite header ("GBST"), so a foreign database is told apart from ours.
constexpr int kApplicationId = 0x47425354;
constexpr int kSchemaVersion = 1;
/// How long an open or a write waits for another process holding the file.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kRetryMs = 20;

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// `path` for a "file:" URI: the characters a URI gives a meaning to are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// The side files SQLite may keep next to a database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

/// Moves a damaged database and its side files to "<path>.damaged-<stamp>[-n]"; the side files
/// keep their suffixes so that the moved set still opens as one database. Returns the new main
/// path, or "" with the reason in `error`.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string stamp = TimeStamp();
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + stamp + (n > 1 ? fmt::format("-{}", n) : "");
        std::error_code ec;
        bool taken = fs::exists(target, ec);
        for (const char* side : kSideFiles) taken = taken || fs::exists(target + side, ec);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    for (const char* side : kSideFiles) {
        const std::string from = path + side;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + side, ec);
        // A stale -wal left next to the fresh file would be replayed into it.
        if (ec) {
            error = fmt::format("cannot move {}: {}", from, ec.message());
            return "";
        }
    }
    return target;
}

/// Why the file at `path` cannot be a database ("" when it may be, or is empty or absent): a
/// file with bytes in it starts with SQLite's 16-byte header.
std::string NotADatabase(const std::string& path) {
    constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size == 0) return "";
    char head[sizeof kHeader] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "";
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0) return "";
    return fmt::format("it is {} byte{} and not a settings database", size, size == 1 ? "" : "s");
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { CloseFile(); }

void SettingsStore::CloseFile() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(selectOne);
    upsert = nullptr;
    remove = nullptr;
    selectOne = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
}

void SettingsStore::OpenInMemory() {
    CloseFile();
    values.clear();
    path.clear();
    lastError.clear();
    unavailableReason.clear();
    unsaved.clear();
    repairNote.clear();
    repairCopy.clear();
}

bool SettingsStore::IsPersistent() const { return db != nullptr && !readOnly; }

bool SettingsStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string SettingsStore::LoadFile(bool writable, bool& damaged) {
    damaged = false;
    // Other processes (a second game, the driver, tests) may hold the file for a moment; wait
    // for them rather than failing.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Run a statement that yields rows; on failure record whether the file itself is bad.
    auto query = [&](const char* sql, auto&& onRow) -> std::string {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE) return "";
        damaged = IsDamage(rc);
        return sqlite3_errmsg(db);
    };
    auto readText = [](sqlite3_stmt* s, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(text ? text : "");
    };

    std::string check;
    std::string error = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        const std::string text = readText(s, 0);
        if (text != "ok") check += (check.empty() ? "" : "; ") + text;
    });
    if (!error.empty()) return error;
    if (!check.empty()) {
        damaged = true;
        return "integrity check failed: " + check;
    }

    // The schema is read in one snapshot, so that a file another process is creating right now
    // is seen either before or after its creation, never half made.
    int applicationId = 0;
    int version = 0;
    std::vector<std::string> tables;
    std::vector<std::string> columns;
    auto readInt = [](int& out) { return [&out](sqlite3_stmt* s) { out = sqlite3_column_int(s, 0); }; };
    auto readSchema = [&]() -> std::string {
        tables.clear();
        columns.clear();
        std::string why;
        if (!(why = query("PRAGMA application_id", readInt(applicationId))).empty()) return why;
        if (!(why = query("PRAGMA user_version", readInt(version))).empty()) return why;
        why = query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                    [&](sqlite3_stmt* s) { tables.push_back(readText(s, 0)); });
        if (!why.empty()) return why;
        return query("SELECT name FROM pragma_table_info('settings') ORDER BY cid",
                     [&](sqlite3_stmt* s) { columns.push_back(readText(s, 0)); });
    };
    if (!Exec("BEGIN", error)) return error;
    error = readSchema();
    Exec("COMMIT", check);
    if (!error.empty()) return error;

    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const bool fresh = applicationId == 0 && version == 0 && tables.empty();
    // A later version may add tables, columns and row types; what this version knows is read
    // and the rest is left as it is.
    const bool readable = applicationId == kApplicationId && version >= kSchemaVersion && has(tables, "settings") &&
                          has(columns, "key") && has(columns, "type") && has(columns, "value");
    if (!fresh && !readable) {
        if (applicationId == kApplicationId && version > kSchemaVersion) {
            return fmt::format("it was written by a newer version of the game (store version {}, this game reads {})",
                               version, kSchemaVersion);
        }
        damaged = true;
        return fmt::format("wrong schema: application id {:#x}, version {}, {} table(s)", applicationId, version,
                           tables.size());
    }
    if (version > kSchemaVersion) {
        Debug::Info(fmt::format("settings database {} is from a newer version of the game (store version {}); "
                               "reading the settings this version knows",
                               path, version));
    }

    readOnly = !writable || sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly) {
        std::string mode;
        // Changing the journal needs the file to itself; another process may be reading it.
        for (int waited = 0;; waited += kRetryMs) {
            error = query("PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = readText(s, 0); });
            const int rc = sqlite3_errcode(db) & 0xff;
            if (error.empty() || (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= kBusyTimeoutMs) break;
            sqlite3_sleep(kRetryMs);
        }
        if (!error.empty()) return error;
        if (mode != "wal") return "cannot switch the journal to WAL (got \"" + mode + "\")";
        if (!Exec("PRAGMA synchronous = FULL", error)) return error;
        if (fresh) {
            // Several processes may start on a fresh folder at once: the first to take the write
            // lock creates the table and marks the file, the others find it done.
            if (!Exec("BEGIN IMMEDIATE", error)) return error;
            int idNow = 0;
            std::string init = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);";
            error = query("PRAGMA application_id", readInt(idNow));
            if (error.empty() && idNow == 0) {
                init += fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {};", kApplicationId, kSchemaVersion);
            }
            if (!error.empty() || !Exec(init.c_str(), error) || !Exec("COMMIT", error)) {
                Exec("ROLLBACK", check);
                return error;
            }
        }
    } else if (fresh) {
        return "the file is read-only and holds no settings";
    }

    if (!readOnly) {
        error = RepairRows();
        if (!error.empty()) return error;
    }
    error = ReadRows(nullptr, values);
    if (!error.empty()) {
        damaged = IsDamage(sqlite3_errcode(db));
        return error;
    }

    if (!readOnly) {
        // An update in place keeps whatever a newer version stores in columns of its own.
        if (sqlite3_prepare_v3(db,
                               "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove,
                               nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    }
    return "";
}

namespace {

/// The value of one row of the settings table, or nothing when this version cannot read it.
std::optional<SettingsValue> ReadValue(sqlite3_stmt* s) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const std::string type = typeText ? typeText : "";
    const int valueType = sqlite3_column_type(s, 2);
    // A number this version writes as an integer may come back as text or a real from a table
    // whose value column was declared TEXT or REAL (an older or foreign file): it is taken when
    // it is exactly a whole number, and nothing else is guessed at.
    std::optional<sqlite3_int64> whole;
    if (valueType == SQLITE_INTEGER) {
        whole = sqlite3_column_int64(s, 2);
    } else if (valueType == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(s, 2);
        if (std::trunc(real) == real && std::abs(real) <= 9007199254740992.0) whole = static_cast<sqlite3_int64>(real);
    } else if (valueType == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        const std::string_view digits(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        sqlite3_int64 parsed = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) whole = parsed;
    }
    if (type == kTypeInt && whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*whole);
    }
    if (type == kTypeFloat && whole && *whole >= 0 && *whole <= std::numeric_limits<uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<uint32_t>(*whole));
    }
    if (type == kTypeString && valueType == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(s, 2));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    // A column of number affinity turns a text of digits into a number: its digits come back.
    if (type == kTypeString && valueType != SQLITE_TEXT && whole) return std::to_string(*whole);
    // Rows this version cannot read are left in the file untouched and read as absent.
    return std::nullopt;
}

/// Binds a value as this version writes it: its type name as parameter 2, the value as 3.
void BindValue(sqlite3_stmt* stmt, const SettingsValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(stmt, 2, kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // The bit pattern, so that every float (NaN payloads, -0) reads back identical.
        sqlite3_bind_text(stmt, 2, kTypeFloat, -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, kTypeString, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

std::string SettingsStore::RepairRows() {
    repairNote.clear();
    repairCopy.clear();
    // The value column must store what is bound as it is: a declared TEXT, REAL or INTEGER type
    // converts numbers and texts of digits on every write, so a value written could read back as
    // another type (or not at all) after a restart.
    std::string valueType;
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid", -1, &s, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (name == "value") valueType = declared ? declared : "";
            if (name == "key") keyIsPrimary = sqlite3_column_int(s, 2) == 1;
            columns.push_back(name);
        }
        sqlite3_finalize(s);
    }
    std::string upper = valueType;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool columnConverts = !upper.empty() && upper.find("BLOB") == std::string::npos;
    // Rows stored in a form this version does not write: a key that is not text (it can stand
    // beside the text key of the same bytes and shadow it), or a value of another storage class.
    constexpr const char* kOddRows =
        "SELECT rowid, key, type, value FROM settings WHERE typeof(key) <> 'text' OR "
        "(type IN ('int', 'float') AND typeof(value) <> 'integer') OR (type = 'string' AND typeof(value) <> 'text')";
    int odd = 0;
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, kOddRows, -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW) ++odd;
        sqlite3_finalize(s);
    }
    if (!columnConverts && odd == 0 && keyIsPrimary) return "";

    // The file as it was is kept beside it before anything is changed.
    std::string copyError;
    std::string copy;
    for (int n = 1;; ++n) {
        copy = path + ".damaged-" + TimeStamp() + (n > 1 ? fmt::format("-{}", n) : "");
        std::error_code ec;
        if (!fs::exists(copy, ec)) break;
    }
    {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(s, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(s);
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return fmt::format("its values are stored in a form this game does not write, and a copy could not be kept: {}", sqlite3_errmsg(db));
    }

    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) return error;
    auto fail = [&](const std::string& why) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return why;
    };
    if (columnConverts || !keyIsPrimary) {
        // Built again with the same columns in the same order, the value column without a type.
        std::string create = "CREATE TABLE settings_repaired (";
        std::string names;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string quoted = "\"" + columns[i] + "\"";
            names += (i ? ", " : "") + quoted;
            create += (i ? ", " : "") + quoted;
            if (columns[i] == "key") create += " TEXT PRIMARY KEY NOT NULL";
            else if (columns[i] == "type") create += " TEXT NOT NULL";
            else if (columns[i] == "value") create += " NOT NULL";
        }
        create += ")";
        // Of rows with one key the last stands, as a read of the old table would have it.
        const std::string sql = create + "; INSERT OR REPLACE INTO settings_repaired (" + names + ") SELECT " + names +
                                " FROM settings ORDER BY rowid; DROP TABLE settings; ALTER TABLE settings_repaired RENAME TO settings;";
        if (!Exec(sql.c_str(), error)) return fail(error);
    }
    // Each odd row is written again in this version's form, or dropped when it cannot be read
    // (it stays in the copy).
    int converted = 0, dropped = 0;
    {
        struct Row {
            sqlite3_int64 rowid;
            std::string key;
            std::string type;
            std::optional<SettingsValue> value;
        };
        std::vector<Row> rows;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, kOddRows, -1, &s, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* keyBytes = reinterpret_cast<const char*>(sqlite3_column_blob(s, 1));
            const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            rows.push_back({sqlite3_column_int64(s, 0), std::string(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 1))),
                            typeText ? typeText : "", std::nullopt});
        }
        sqlite3_finalize(s);
        for (Row& row : rows) {
            sqlite3_stmt* one = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings WHERE rowid = ?1", -1, &one, nullptr) != SQLITE_OK) {
                return fail(sqlite3_errmsg(db));
            }
            sqlite3_bind_int64(one, 1, row.rowid);
            if (sqlite3_step(one) == SQLITE_ROW) row.value = ReadValue(one);
            sqlite3_finalize(one);
            sqlite3_stmt* drop = nullptr;
            sqlite3_prepare_v2(db, "DELETE FROM settings WHERE rowid = ?1", -1, &drop, nullptr);
            sqlite3_bind_int64(drop, 1, row.rowid);
            const int rc = sqlite3_step(drop);
            sqlite3_finalize(drop);
            if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
            if (!row.value) {
                ++dropped;
                continue;
            }
            // A text key of the same bytes already there is the right one; the odd row gives way.
            sqlite3_stmt* put = nullptr;
            sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
            sqlite3_bind_text(put, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
            BindValue(put, *row.value);
            const int put_rc = sqlite3_step(put);
            const bool added = sqlite3_changes(db) > 0;
            sqlite3_finalize(put);
            if (put_rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
            ++(added ? converted : dropped);
        }
    }
    if (!Exec("COMMIT", error)) return fail(error);
    repairCopy = copy;
    std::string what = columnConverts ? fmt::format("its value column was declared {}", valueType) : "";
    if (odd > 0) what += fmt::format("{}{} setting{} were stored in a form this game does not write", what.empty() ? "" : " and ", odd, odd == 1 ? "" : "s");
    if (what.empty()) what = "its key column was not unique";
    repairNote = fmt::format("settings database {}: {}; converted {} and dropped {} that could not be read; the original is kept at {}",
                             path, what, converted, dropped, copy);
    return "";
}

std::string SettingsStore::ReadRows(const std::string* key, std::map<std::string, SettingsValue>& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    if (key) {
        if (!selectOne) {
            rc = sqlite3_prepare_v3(db, "SELECT key, type, value FROM settings WHERE key = ?1", -1,
                                    SQLITE_PREPARE_PERSISTENT, &selectOne, nullptr);
        }
        stmt = selectOne;
        if (rc == SQLITE_OK) {
            sqlite3_reset(stmt);
            sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        }
    } else {
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &stmt, nullptr);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
            std::string rowKey(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            if (std::optional<SettingsValue> value = ReadValue(stmt)) out[std::move(rowKey)] = std::move(*value);
        }
    }
    if (key) {
        sqlite3_reset(stmt);
    } else {
        sqlite3_finalize(stmt);
    }
    return rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
}

void SettingsStore::ReloadAll() {
    if (!db) return;
    std::map<std::string, SettingsValue> fresh;
    if (const std::string error = ReadRows(nullptr, fresh); !error.empty()) {
        Debug::Warning(fmt::format("cannot read settings from {}: {}", path, error));
        return;
    }
    for (const std::string& key : unsaved) {
        if (const auto it = values.find(key); it != values.end()) {
            fresh[key] = it->second;
        } else {
            fresh.erase(key);
        }
    }
    values = std::move(fresh);
}

void SettingsStore::Refresh(const std::string& key) {
    // Inside a transaction the values were read afresh when it began and nobody else writes.
    if (!db || transactionDepth > 0 || unsaved.contains(key)) return;
    std::map<std::string, SettingsValue> one;
    if (const std::string error = ReadRows(&key, one); !error.empty()) {
        Debug::Warning(fmt::format("cannot read setting \"{}\" from {}: {}", key, path, error));
        return;
    }
    if (const auto it = one.find(key); it != one.end()) {
        values[key] = it->second;
    } else {
        values.erase(key);
    }
}

bool SettingsStore::Atomically(const std::function<void()>& body) {
    if (transactionDepth > 0) {
        body();
        return !transactionFailed;
    }
    transactionFailed = false;
    transactionKeys.clear();
    bool began = false;
    if (db && !readOnly) {
        std::string error;
        began = Exec("BEGIN IMMEDIATE", error);
        if (began) {
            ReloadAll();
        } else {
            transactionFailed = true;
            lastError = fmt::format("cannot save settings to {}: {}", path, error);
            Debug::Warning(lastError);
        }
    }
    auto finish = [&](bool commit) {
        std::string error;
        if (began && commit && !Exec("COMMIT", error)) {
            transactionFailed = true;
            lastError = fmt::format("cannot save settings to {}: {}", path, error);
            Debug::Warning(lastError);
        }
        if (began && transactionFailed && !sqlite3_get_autocommit(db)) Exec("ROLLBACK", error);
        for (const std::string& key : transactionKeys) {
            if (transactionFailed) {
                unsaved.insert(key);
            } else {
                unsaved.erase(key);
            }
        }
        transactionKeys.clear();
    };
    ++transactionDepth;
    try {
        body();
    } catch (...) {
        --transactionDepth;
        transactionFailed = true;
        finish(false);
        throw;
    }
    --transactionDepth;
    finish(!transactionFailed);
    return !transactionFailed;
}

int SettingsStore::AddInt(const std::string& key, int64_t delta, int defaultValue, int lo, int hi) {
    int result = 0;
    // Any delta past the 32-bit range already reaches an end; bounding it keeps the sum exact.
    constexpr int64_t kBound = int64_t{1} << 40;
    delta = std::clamp(delta, -kBound, kBound);
    Atomically([&] {
        // A stored value outside the range (an older version's wrapped sum) counts as its end.
        const int64_t sum = std::clamp<int64_t>(GetInt(key, defaultValue), lo, hi) + delta;
        result = static_cast<int>(std::clamp<int64_t>(sum, lo, hi));
        SetInt(key, result);
    });
    return result;
}

SettingsOpenStatus SettingsStore::Open(const std::string& filePath) {
    OpenInMemory();
    path = filePath;
    SettingsOpenStatus status;
    auto unavailable = [&](const std::string& reason) {
        CloseFile();
        values.clear();
        unavailableReason = fmt::format("settings database {} cannot be used ({})", filePath, reason);
        status.result = SettingsOpenStatus::Result::Unavailable;
        status.message = unavailableReason + "; started with empty settings that will not be kept";
        return status;
    };

    std::error_code ec;
    const fs::path parent = fs::path(filePath).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return unavailable(fmt::format("cannot create folder {}: {}", parent.string(), ec.message()));
    }
    if (fs::is_directory(filePath, ec)) return unavailable("it is a folder");
    // A FIFO would block the open, a device never ends, a link that leads to itself has nothing
    // behind it: only a regular file (or none yet) is a settings file.
    const fs::file_status fileStatus = fs::status(filePath, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return unavailable(ec.message());
    if (fs::exists(fileStatus) && !fs::is_regular_file(fileStatus)) return unavailable("it is not a regular file");

    enum class Access { ReadWrite, ReadOnly, Immutable };
    auto openFile = [&](Access access, bool& damaged) -> std::string {
        damaged = false;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        std::string name = filePath;
        if (access == Access::ReadOnly) flags = SQLITE_OPEN_READONLY;
        if (access == Access::Immutable) {
            // A folder that cannot be written has no room for the lock files a plain read needs;
            // a file that nothing else can change can be read without them.
            flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = "file:" + UriPath(filePath) + "?immutable=1";
        }
        const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            damaged = IsDamage(rc);
            CloseFile();
            return why;
        }
        std::string why = LoadFile(access == Access::ReadWrite, damaged);
        if (!why.empty()) {
            CloseFile();
            values.clear();
        }
        return why;
    };

    // Whether the store can be saved is the folder's matter: SQLite needs room beside the file for
    // its journal, and a file the player owns in a folder that cannot be written must not be
    // written either (its own modes, or those of a journal left behind, say nothing about that).
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const bool folderWritable = access(folder.c_str(), W_OK) == 0;
    bool damaged = false;
    std::string why = NotADatabase(filePath);
    if (!why.empty()) {
        // SQLite takes a file shorter than its header for an empty store and would write over it.
        damaged = true;
    } else {
        why = folderWritable ? openFile(Access::ReadWrite, damaged) : fmt::format("folder {} cannot be written", folder);
    }
    if (!why.empty() && !damaged && fs::exists(filePath, ec)) {
        // The file is there but cannot be written (a read-only folder or disk): read it anyway.
        const std::string writeError = why;
        why = openFile(Access::ReadOnly, damaged);
        if (!why.empty() && !damaged && !fs::exists(filePath + "-wal", ec)) why = openFile(Access::Immutable, damaged);
        if (why.empty()) {
            readOnly = true;
            status.result = SettingsOpenStatus::Result::ReadOnly;
            status.message = fmt::format(
                "settings database {} is read-only ({}); your progress is read from it but will not be saved",
                filePath, writeError);
            return status;
        }
        if (!damaged) return unavailable(writeError);
    }
    if (!why.empty() && !damaged) return unavailable(why);
    if (damaged) {
        std::string moveError;
        status.movedTo = MoveAside(filePath, moveError);
        if (status.movedTo.empty()) {
            return unavailable(fmt::format("it is damaged ({}) and could not be moved aside: {}; left it untouched",
                                           why, moveError));
        }
        const std::string damageReason = why;
        why = openFile(Access::ReadWrite, damaged);
        if (!why.empty()) {
            const std::string movedTo = status.movedTo;
            unavailable(fmt::format("it was damaged ({}) and moved to {}, and a fresh file failed: {}", damageReason,
                                    movedTo, why));
            status.movedTo = movedTo;
            return status;
        }
        status.result = SettingsOpenStatus::Result::Recovered;
        status.message = fmt::format("settings database {} is damaged ({}); moved it to {} and started with empty settings",
                                     filePath, damageReason, status.movedTo);
        return status;
    }
    if (readOnly) {
        status.result = SettingsOpenStatus::Result::ReadOnly;
        status.message =
            fmt::format("settings database {} is read-only; your progress is read from it but will not be saved", filePath);
    } else if (!repairNote.empty()) {
        status.result = SettingsOpenStatus::Result::Recovered;
        status.message = repairNote;
        status.movedTo = repairCopy;
    }
    return status;
}

bool SettingsStore::Commit(const std::string& key, const SettingsValue* value) {
    const bool ok = CommitRow(key, value);
    if (transactionDepth > 0) {
        transactionKeys.insert(key);
        if (!ok) transactionFailed = true;
    } else if (ok) {
        unsaved.erase(key);
    } else {
        unsaved.insert(key);
    }
    return ok;
}

bool SettingsStore::CommitRow(const std::string& key, const SettingsValue* value) {
    // A write after a failed one in the same transaction would only be rolled back with it.
    if (transactionDepth > 0 && transactionFailed) return false;
    if (!db && !unavailableReason.empty()) {
        // The player asked for a file that could not be opened: the value is kept for this run,
        // but saying it was saved would be a lie.
        lastError = fmt::format("cannot save setting \"{}\": {}", key, unavailableReason);
        return false;
    }
    if (!db) return true;
    if (readOnly) {
        lastError = fmt::format("cannot save setting \"{}\": {} is read-only", key, path);
        return false;
    }
    sqlite3_stmt* stmt = value ? upsert : remove;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) BindValue(stmt, *value);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    lastError = fmt::format("cannot save setting \"{}\" to {}: {}", key, path, sqlite3_errmsg(db));
    Debug::Warning(lastError);
    return false;
}

bool SettingsStore::Write(const std::string& key, const SettingsValue& value) {
    values[key] = value;
    return Commit(key, &value);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool SettingsStore::SetInt(const std::string& key, int value) { return Write(key, value); }
bool SettingsStore::SetFloat(const std::string& key, float value) { return Write(key, value); }
bool SettingsStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool SettingsStore::HasKey(const std::string& key) const { return values.contains(key); }

std::optional<SettingsValue> SettingsStore::Get(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool SettingsStore::DeleteKey(const std::string& key) {
    values.erase(key);
    return Commit(key, nullptr);
}

bool SettingsStore::DeleteAll() {
    values.clear();
    if (!db && !unavailableReason.empty()) {
        lastError = "cannot clear settings: " + unavailableReason;
        return false;
    }
    if (!db) return true;
    std::string error;
    if (readOnly) error = path + " is read-only";
    if (error.empty() && Exec("DELETE FROM settings", error)) return true;
    lastError = fmt::format("cannot clear settings in {}: {}", path, error);
    Debug::Warning(lastError);
    return false;
}

}  // namespace gb
