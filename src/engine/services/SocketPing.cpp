/*
 * Times how long an IPv4 address takes to answer, on a detached thread that shares only a
 * reference-counted State with the ping object. The constructor starts Run, which uses ICMP if its
 * socket opens and a TCP connect otherwise, then publishes the time and the done flag. Each probe
 * has one overall time budget, so retries do not extend the wait.
 */
#include "engine/services/SocketPing.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace gb {
namespace {

using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Clamped at zero because poll takes a negative timeout as wait forever. With waitSeconds 1.5 and
// 400 ms gone, 1100 ms remain.
int RemainingMs(Clock::time_point start, float waitSeconds) {
    const int left = static_cast<int>(waitSeconds * 1000.0f) - MsSince(start);
    return left > 0 ? left : 0;
}

/// The answer time of one ICMP echo on the datagram socket `fd`, -1 without an answer.
int IcmpEcho(int fd, const sockaddr_in& to, float waitSeconds) {
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(1);  // the kernel fills in the identifier and the checksum
    const Clock::time_point start = Clock::now();
    if (sendto(fd, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) return -1;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, RemainingMs(start, waitSeconds));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return -1;
        unsigned char reply[256];
        const ssize_t n = recv(fd, reply, sizeof reply, 0);
        // A packet that is too short or not an echo reply is dropped, and the loop polls again
        // with the time left.
        if (n >= static_cast<ssize_t>(sizeof(icmphdr)) && reinterpret_cast<icmphdr*>(reply)->type == ICMP_ECHOREPLY) {
            return MsSince(start);
        }
        if (n < 0) return -1;  // an error answer (unreachable) arrives as a failed receive
    }
}

/// The time a TCP connect to `to` took to be answered (accepted or refused), -1 without an answer.
int TcpConnect(const sockaddr_in& to, float waitSeconds) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const Clock::time_point start = Clock::now();
    int result = -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        result = MsSince(start);
    } else if (errno == ECONNREFUSED) {
        result = MsSince(start);
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&p, 1, RemainingMs(start, waitSeconds));
        } while (ready < 0 && errno == EINTR);
        // The socket turns writable when the connect fails as well as when it succeeds, so
        // SO_ERROR has to tell the outcomes apart.
        if (ready > 0) {
            int error = 0;
            socklen_t len = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            if (error == 0 || error == ECONNREFUSED) result = MsSince(start);
        }
    }
    close(fd);
    return result;
}

}  // namespace

SocketPing::SocketPing(std::string ip, int tcpPort, float waitSeconds) {
    // The lambda copies the shared pointer instead of capturing this, so State outlives a ping
    // destroyed early.
    std::thread([state = state, ip = std::move(ip), tcpPort, waitSeconds] { Run(state, ip, tcpPort, waitSeconds); }).detach();
}

SocketPing::~SocketPing() = default;

bool SocketPing::IcmpAllowed() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) return false;
    close(fd);
    return true;
}

void SocketPing::Run(const std::shared_ptr<State>& state, const std::string& ip, int tcpPort, float waitSeconds) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    int ms = -1;
    // Only a numeric dotted address parses; a host name is not looked up and ends with -1.
    if (inet_pton(AF_INET, ip.c_str(), &to.sin_addr) == 1) {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            state->used = Method::Icmp;
            ms = IcmpEcho(fd, to, waitSeconds);
            close(fd);
        } else {
            state->used = Method::Tcp;
            to.sin_port = htons(static_cast<uint16_t>(tcpPort));
            ms = TcpConnect(to, waitSeconds);
        }
    }
    // Stored before done, because Time trusts replyMs once it sees done set.
    state->replyMs = ms;
    state->done = true;
}

}  // namespace gb
