/*
 * Opens a pair of listening sockets, one per loopback family, that share one port, and keeps the
 * descriptors in an object that closes them. ListenOnLoopback binds IPv4 first, reads back the
 * port it got, then binds IPv6 to that same number. Each socket goes into the caller's object as
 * soon as it must be closed on failure, so clearing that object undoes a partial attempt.
 * HasIpv6Loopback is a separate probe that leaves nothing open.
 */
#include "tools/http/LoopbackListeners.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace VantorTools {

// The exchange leaves the source with an empty list, so its destructor closes nothing that now
// belongs here.
LoopbackListeners::LoopbackListeners(LoopbackListeners&& other) noexcept
    : fds(std::exchange(other.fds, {})), port(other.port) {}

LoopbackListeners& LoopbackListeners::operator=(LoopbackListeners&& other) noexcept {
    if (this != &other) {
        // The descriptors held so far are closed before the list is overwritten, or they would
        // leak.
        Close();
        fds = std::exchange(other.fds, {});
        port = other.port;
    }
    return *this;
}

void LoopbackListeners::Close() {
    for (int fd : fds) ::close(fd);
    fds.clear();
}

namespace {

bool Fail(const char* what, std::string* error) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool ListenOnLoopback(std::uint16_t port, int socketFlags, int backlog, LoopbackListeners& out, std::string* error) {
    out.Close();
    const int yes = 1;
    // With port 0 the IPv6 loopback may already have the port the IPv4 one was given: try again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int v4 = ::socket(AF_INET, SOCK_STREAM | socketFlags, 0);
        if (v4 < 0) return Fail("socket", error);
        // Stored before bind, so that out.Close() on any later failure also closes this socket.
        out.fds.push_back(v4);
        ::setsockopt(v4, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        socklen_t length = sizeof a;
        const char* failed = ::bind(v4, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0 ? "bind 127.0.0.1"
                             : ::listen(v4, backlog) < 0                                 ? "listen 127.0.0.1"
                             : ::getsockname(v4, reinterpret_cast<sockaddr*>(&a), &length) < 0 ? "getsockname"
                                                                                               : nullptr;
        if (failed) {
            Fail(failed, error);
            out.Close();
            return false;
        }
        // For port 0, getsockname has replaced the zero in `a` with the port the system chose; the
        // IPv6 bind below needs that number.
        out.port = ntohs(a.sin_port);

        const int v6 = ::socket(AF_INET6, SOCK_STREAM | socketFlags, 0);
        if (v6 < 0) return true;  // no IPv6 on this machine
        ::setsockopt(v6, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(v6, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        sockaddr_in6 b{};
        b.sin6_family = AF_INET6;
        b.sin6_addr = in6addr_loopback;
        b.sin6_port = htons(out.port);
        const bool bound = ::bind(v6, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0;
        if (bound && ::listen(v6, backlog) == 0) {
            out.fds.push_back(v6);
            return true;
        }
        // close may change errno, so the cause is saved before it.
        const int cause = errno;
        ::close(v6);
        if (cause == EADDRINUSE && port == 0) {
            out.Close();
            continue;
        }
        if (cause == EADDRNOTAVAIL || cause == EAFNOSUPPORT) return true;  // no IPv6 loopback
        errno = cause;
        Fail(bound ? "listen ::1" : "bind ::1", error);
        out.Close();
        return false;
    }
    errno = EADDRINUSE;
    return Fail("bind: no port free on both loopbacks", error);
}

bool HasIpv6Loopback() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    // The port stays 0 from the zeroed address, so a port already in use cannot make the probe
    // fail.
    a.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return bound;
}

}  // namespace VantorTools
