/*
 * Checks an address, then starts the desktop's opener with it. OpenStorePage builds its address
 * from the template and goes through OpenUrl, so it meets the same check and the same environment
 * switch. Launch forks twice and learns through a pipe whether the opener could be started; it
 * does not wait for the opener to finish. A failing step leaves its reason in `lastError`, which
 * OpenUrl logs, and a success clears it.
 */
#include "engine/services/LocalLinks.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.hpp"

namespace gb {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// Keeps ASCII letters, digits and "-._~" in the default C locale and writes other bytes as % and
// two hex digits: "a b/c" becomes "a%20b%2Fc". An id therefore cannot add a path segment or a
// query to the store address.
std::string PercentEncode(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

LocalLinks::LocalLinks() : LocalLinks(Settings{}) {}

LocalLinks::LocalLinks(Settings s) : settings(std::move(s)) {}

bool LocalLinks::IsWebUrl(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
        return false;
    }
    // Read as unsigned, so bytes of 0x80 and above pass; as signed values they would be negative
    // and count as control characters.
    for (const unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string LocalLinks::StorePageUrl(const std::string& urlTemplate, const std::string& appId) {
    const std::string id = PercentEncode(appId);
    static constexpr std::string_view kPlaceholder = "{appId}";
    // Only the first placeholder is replaced.
    const size_t at = urlTemplate.find(kPlaceholder);
    if (at == std::string::npos) return urlTemplate + id;
    std::string url = urlTemplate;
    url.replace(at, kPlaceholder.size(), id);
    return url;
}

bool LocalLinks::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        lastError = fmt::format("refused to open \"{}\": only http and https addresses are opened", url);
        Debug::Warning(lastError);
        return false;
    }
    // Tested after the address check, so a bad address is still refused with the switch set.
    if (std::getenv("GROUNDBREAK_NO_LINKS")) {
        lastError.clear();
        Debug::Info("link not opened (GROUNDBREAK_NO_LINKS is set): " + url);
        return true;
    }
    if (!Launch(url)) {
        Debug::Warning(lastError);
        return false;
    }
    lastError.clear();
    return true;
}

bool LocalLinks::OpenStorePage(const std::string& appId) {
    return OpenUrl(StorePageUrl(settings.storeUrlTemplate, appId));
}

bool LocalLinks::Launch(const std::string& url) {
    // Everything the children need is prepared before forking.
    std::string program = settings.opener;
    // execvp needs non-const pointers, hence the copies. Allocating after fork could deadlock if
    // another thread held the heap lock at that moment.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        lastError = fmt::format("cannot open \"{}\": {}", url, std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        lastError = fmt::format("cannot open \"{}\": {}", url, std::strerror(errno));
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once, so the opener is adopted by init and never
        // lingers as a zombie of the game.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int e = errno;
                [[maybe_unused]] ssize_t n = write(report[1], &e, sizeof e);
            }
            // _exit skips exit handlers and does not write out stdio buffers copied from the game.
            _exit(0);
        }
        // A session of its own keeps the opener clear of signals the terminal sends to the game,
        // such as Ctrl+C.
        setsid();
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            close(devNull);
        }
        execvp(argv[0], argv);
        const int e = errno;
        [[maybe_unused]] ssize_t n = write(report[1], &e, sizeof e);
        _exit(127);
    }
    // The parent's write end must be closed before reading, or the read below would never see the
    // end of the pipe.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    ssize_t n = 0;
    do {
        n = read(report[0], &childError, sizeof childError);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    // A whole int is the errno of a failed fork or exec; end of file, with n at 0, means that the
    // exec closed the pipe.
    if (n == static_cast<ssize_t>(sizeof childError)) {
        lastError = fmt::format("cannot run {} to open \"{}\": {}", settings.opener, url, std::strerror(childError));
        return false;
    }
    return true;
}

}  // namespace gb
