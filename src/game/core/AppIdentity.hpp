#pragma once

namespace gb {

/// The application's package identifier: the store page of the rate prompts opens for it.
inline constexpr const char* kAppId = "com.groundbreak.construction";

}  // namespace gb
