/*
 * Points the standard error descriptor itself at /dev/null and later back, so writes that bypass
 * stdio are silenced too.
 */
#include "render/QuietStandardError.hpp"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Debug.hpp"

namespace gb {

QuietStandardError::QuietStandardError() {
    if (Debug::Level() == LogLevel::Debug) return;
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;
    std::fflush(stderr);
    // On failure saved ends up -1, which tells the destructor to leave the descriptor alone.
    saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved >= 0 && dup2(sink, STDERR_FILENO) < 0) {
        close(saved);
        saved = -1;
    }
    close(sink);
}

QuietStandardError::~QuietStandardError() {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

}  // namespace gb
