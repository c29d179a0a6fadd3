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
    /// Records the seconds the platform took before the game started: in a browser, from the
    /// page's opening (its files' download and compile) to the program's start; 0 on the desktop.
    static void SetStartupSeconds(float seconds);
    /// The startup seconds not yet taken; taking them leaves 0. The splash counts them as part
    /// of the time it stays, so that a player waits no longer for the menu than on the desktop.
    static float TakeStartupSeconds();
};

}  // namespace gb
