#include "render/FontLookup.hpp"

namespace gb {

// The page's data carries the typeface at the desktop's fallback paths.
std::string FontLookup::Find(bool bold) { return bold ? kFallbackBold : kFallbackRegular; }

}  // namespace gb
