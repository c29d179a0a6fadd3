#pragma once

namespace gb {

/// While it lives, what the system libraries print on standard error (the display library's
/// complaint that there is no display, the sound library's eight lines about a missing sound
/// card) goes nowhere, unless the log shows debug lines (--verbose). The game says itself what
/// went wrong, after this is gone, from the error the library returns.
class QuietStandardError final {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;  ///< the real standard error, while it is replaced
};

}  // namespace gb
