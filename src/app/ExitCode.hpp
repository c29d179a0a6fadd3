#pragma once

namespace gb {

/// The process exit codes, the same for every command (the README's table lists them).
enum ExitCode : int {
    kExitOk = 0,        ///< done as asked (a run cut short by --frames included)
    kExitFailed = 1,    ///< the game or its content failed: a content fault, a level not won,
                        ///< a window or picture that could not be made, a data folder in use
    kExitUsage = 2,     ///< the command line cannot be run: an unknown command or flag, a bad
                        ///< value, a content folder that is not one, no display for a window
    kExitInternal = 3,  ///< a fault of the program itself
};

}  // namespace gb
