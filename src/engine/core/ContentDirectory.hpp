#pragma once

#include <string>

namespace gb {

/// The one place that decides where the game's content folder is. In order of precedence:
/// the folder set with `SetContentDirectory` (the `--content` option), else
/// $GROUNDBREAK_CONTENT_DIR, else the content installed with the program ("content" next to the
/// binary, or "../share/groundbreak/content" from the binary's folder), else the source tree
/// the program was built from. An empty value counts as not set.
std::string ContentDirectory();

/// Sets the folder `ContentDirectory` answers first; "" clears it.
void SetContentDirectory(std::string dir);

}  // namespace gb
