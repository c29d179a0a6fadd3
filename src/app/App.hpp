#pragma once

namespace gb {

/// The command line: play (default), validate, drive, bench. Returns the process exit code.
int RunApp(int argc, char** argv);

}  // namespace gb
