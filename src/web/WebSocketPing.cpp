#include "engine/services/SocketPing.hpp"

#include "engine/services/RemoteSettings.hpp"

namespace gb {

// The browser build sends nothing: the probe's answer is the remote settings' WebPingMs, and
// without it no answer, so the game stays offline and shows its own panels.
SocketPing::SocketPing(std::string, int, float) {
    state->used = Method::Tcp;
    state->replyMs = RemoteSettings::GetInt("WebPingMs", -1, -1, 30000);
    state->done = true;
}

SocketPing::~SocketPing() = default;

bool SocketPing::IcmpAllowed() { return false; }

void SocketPing::Run(const std::shared_ptr<State>&, const std::string&, int, float) {}

}  // namespace gb
