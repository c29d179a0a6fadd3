/*
 * Turns each event into a line of JSON text in memory and appends the lines to the log file at
 * Flush. Lines are cleared only after the write and the close succeed, so a failed flush keeps
 * them for the next one and leaves its reason in `lastError`. The destructor flushes what is still
 * waiting.
 */
#include "engine/services/LocalAnalytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.hpp"

namespace gb {
namespace {

std::string UtcTimeStamp(std::chrono::system_clock::time_point when) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // The time is split into whole seconds and a rest: 1500 ms gives second 1 and the ending
    // ".500Z".
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis % 1000);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string logPath, Clock clockFn) : path(std::move(logPath)), clock(std::move(clockFn)) {}

LocalAnalytics::~LocalAnalytics() {
    if (!pending.empty()) Flush();
}

void LocalAnalytics::Add(Json line) {
    // Text from the game is not guaranteed to be UTF-8; a bad byte is replaced, not thrown on.
    pending.push_back(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LocalAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Add({{"time", UtcTimeStamp(clock())},
         {"kind", "progression"},
         {"name", progression},
         {"status", ProgressionStatusName(status)}});
}

void LocalAnalytics::LogEvent(const std::string& name, const Json& params) {
    Add({{"time", UtcTimeStamp(clock())},
         {"kind", "event"},
         {"name", name},
         {"params", params.is_null() ? Json::object() : params}});
}

void LocalAnalytics::Flush() {
    if (pending.empty()) return;
    std::string text;
    // Each dump is compact and JSON escapes line breaks inside text, so one event stays on one
    // line.
    for (const std::string& line : pending) text += line + '\n';

    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Non-blocking, and a regular file only: a FIFO in the log's place must not stop the game.
    std::FILE* file = nullptr;
    int error = 0;
    if (const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644); fd < 0) {
        error = errno;
    } else if (struct stat info {}; fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The second fstat tells a failed call from a wrong file type; EINVAL stands for the
        // latter and picks its wording in the message below.
        error = fstat(fd, &info) != 0 ? errno : EINVAL;
        close(fd);
    } else if (!(file = fdopen(fd, "ab"))) {
        // A failed fdopen does not take over the descriptor, so it is closed by hand; otherwise
        // fclose closes it.
        error = errno;
        close(fd);
    }
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
        // The error number is kept before fclose can change it.
        error = errno;
        // fclose stands first in the condition so that it runs after a failed write too.
        ok = (std::fclose(file) == 0) && ok;
    }
    if (!ok) {
        lastError = fmt::format("cannot write analytics log {}: {}", path,
                                error == EINVAL ? "not a regular file" : std::strerror(error));
        Debug::Warning(lastError);
        return;
    }
    lastError.clear();
    pending.clear();
}

}  // namespace gb
