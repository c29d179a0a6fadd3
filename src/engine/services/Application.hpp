#pragma once

namespace gb {

/// The running program as game code sees it: a request to quit. The play loop ends after the
/// frame in which the request was made; headless runs and tests only record it.
class Application {
public:
    /// Asks the program to end after this frame.
    static void Quit();
    /// Whether Quit was called (and not cleared since).
    static bool QuitRequested();
    /// Forgets a quit request (tests; a static-state reset does it too).
    static void ClearQuitRequest();
};

}  // namespace gb
