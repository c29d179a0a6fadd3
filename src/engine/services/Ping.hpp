#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gb {

/// One echo sent to an address. The wait for the answer happens off the calling thread; the
/// caller polls `IsDone` from its frame loop.
class Ping {
public:
    virtual ~Ping() = default;
    virtual bool IsDone() const = 0;
    /// Milliseconds from sending to the answer, or -1 while waiting and when no answer came
    /// (unreachable, refused, timed out).
    virtual int Time() const = 0;

    /// Starts a ping to the IPv4 address `ip` with the current starter (the socket ping unless a
    /// test has set another).
    static std::unique_ptr<Ping> Start(const std::string& ip);
    using Starter = std::function<std::unique_ptr<Ping>(const std::string& ip)>;
    /// Replaces the starter; an empty one puts the socket ping back.
    static void SetStarter(Starter starter);
};

}  // namespace gb
