#pragma once

#include <string>

namespace gb {

/// Opens web addresses and the game's store page outside the game.
class LinksService {
public:
    virtual ~LinksService() = default;
    /// Opens `url` in the player's browser. Only http and https addresses are opened. Returns
    /// whether the address was handed on; game code may ignore it.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Opens the store page of the application `appId`, an address built from the store link
    /// setting and the id.
    virtual bool OpenStorePage(const std::string& appId) = 0;
};

}  // namespace gb
