#pragma once

#include <atomic>
#include <string>
#include <memory>

#include "engine/services/Ping.hpp"

namespace gb {

/// The desktop ping: one ICMP echo over an unprivileged datagram socket where the system allows
/// it, otherwise a TCP connect to `tcpPort` (an answer or a refusal both count as the address
/// answering). A detached worker thread waits, at most `waitSeconds`; dropping the ping before
/// the answer never blocks, the worker finishes on its own.
class SocketPing final : public Ping {
public:
    enum class Method { Icmp, Tcp };

    SocketPing(std::string ip, int tcpPort, float waitSeconds);
    ~SocketPing() override;

    bool IsDone() const override { return state->done.load(); }
    int Time() const override { return state->done.load() ? state->replyMs.load() : -1; }
    /// Which method this ping used; known once it is done.
    Method Used() const { return state->used.load(); }

    /// Whether this system lets an unprivileged process open an ICMP datagram socket.
    static bool IcmpAllowed();

private:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<int> replyMs{-1};
        std::atomic<Method> used{Method::Icmp};
    };
    static void Run(const std::shared_ptr<State>& state, const std::string& ip, int tcpPort, float waitSeconds);

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace gb
