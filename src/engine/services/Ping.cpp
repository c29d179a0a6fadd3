/*
 * Hands each ping to the installed starter, or with none builds a SocketPing whose port and wait
 * are read from RemoteSettings at that call.
 */
#include "engine/services/Ping.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/services/SocketPing.hpp"

namespace gb {
namespace {

Ping::Starter& CurrentStarter() {
    static Ping::Starter starter;
    return starter;
}

}  // namespace

GB_STATIC_RESET([] { CurrentStarter() = nullptr; });

std::unique_ptr<Ping> Ping::Start(const std::string& ip) {
    if (CurrentStarter()) return CurrentStarter()(ip);
    // A configured port of 70000 is passed over with a warning and 53 is used.
    return std::make_unique<SocketPing>(ip, RemoteSettings::GetInt("PingTcpPort", 53, 1, 65535),
                                        RemoteSettings::GetFloat("PingWaitSeconds", 2.0f, 0.01f, 30.0f));
}

void Ping::SetStarter(Starter starter) { CurrentStarter() = std::move(starter); }

}  // namespace gb
