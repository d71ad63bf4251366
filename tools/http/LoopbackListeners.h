#pragma once
// Listening sockets for a local peer on both loopbacks, one port: 127.0.0.1 and, when the machine
// has an IPv6 loopback, ::1. A client that names the peer "localhost" may be sent to either, and
// many machines resolve that name to ::1 first.
#include <cstdint>
#include <string>
#include <vector>

namespace VantorTools {

struct LoopbackListeners {
    std::vector<int> fds;  // the IPv4 socket first
    std::uint16_t port = 0;

    LoopbackListeners() = default;
    LoopbackListeners(const LoopbackListeners&) = delete;
    LoopbackListeners& operator=(const LoopbackListeners&) = delete;
    LoopbackListeners(LoopbackListeners&& other) noexcept;
    LoopbackListeners& operator=(LoopbackListeners&& other) noexcept;
    ~LoopbackListeners() { Close(); }

    bool HasIpv6() const { return fds.size() > 1; }
    void Close();
};

// Listens on `port` (0: a free port both loopbacks share). `socketFlags` joins the sockets' type
// (SOCK_NONBLOCK, SOCK_CLOEXEC). False, with the reason in `error`, when the IPv4 loopback cannot
// be had; a machine without IPv6 gets the IPv4 socket alone.
bool ListenOnLoopback(std::uint16_t port, int socketFlags, int backlog, LoopbackListeners& out, std::string* error);

// True when a socket can be bound on ::1 (some machines and containers have no IPv6 loopback).
bool HasIpv6Loopback();

}  // namespace VantorTools
