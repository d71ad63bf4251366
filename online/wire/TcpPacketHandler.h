#pragma once
// Packet framing of one TCP connection: a signed 32-bit little-endian body length, then the body.
// Incoming bytes, in whatever pieces the socket delivers them, are collected until a whole packet
// is there, and the body is handed on without a copy; outgoing bodies get their header in a
// reused buffer. A body longer than `MaxBodyLength`, or a negative length, breaks the connection's
// framing: it is reported as a `PacketLengthException` and nothing more is read, so the session
// closes the connection.
#include "online/wire/MemoryStream.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

namespace ClientEngine {

// A length header no packet can have: the rest of the stream cannot be framed.
class PacketLengthException : public std::runtime_error {
public:
    explicit PacketLengthException(int32_t length);
    int32_t Length() const { return length_; }

private:
    int32_t length_;
};

// A required argument that is missing.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), ParamName(std::move(paramName)) {}
    std::string ParamName;
};

class TcpPacketHandler {
public:
    static constexpr int32_t MaxBodyLength = 1 << 20;

    // Receives the stream holding one packet, positioned at the start of its body; it must read
    // what it needs before it returns.
    using OnPacket = std::function<void(Protocol::MemoryStream& packet)>;
    // Receives any error raised while received bytes are processed, the packet callback's included.
    using OnError = std::function<void(std::exception_ptr error)>;

    enum class PacketState { ReadHead = 0, ReadBody = 1 };

    // Both callbacks are required.
    TcpPacketHandler(OnPacket onPacket, OnError onError);

    // The bytes data[offset, offset + length) of one socket read. Receive thread only.
    void OnData(const uint8_t* data, size_t offset, size_t length);
    // One framed packet whose body is data[offset, offset + length): a view of a reused buffer,
    // valid until the next call on any thread, which the caller copies at once. A body longer
    // than `MaxBodyLength` is refused, as a peer would refuse it.
    std::span<const uint8_t> AddPacketHead(const uint8_t* data, size_t offset, size_t length);
    // The same, handing the view to `copy` while the buffer is still held, for callers that frame
    // on one handler from several threads.
    template <class F>
    void AddPacketHead(const uint8_t* data, size_t offset, size_t length, F&& copy) {
        std::lock_guard lock(sendMutex_);
        copy(Frame(data, offset, length));
    }
    // Back to waiting for a header; the bytes held stay.
    void ResetPacket();

    PacketState State() const { return packetState_; }
    // The bytes held of a packet not yet complete.
    size_t Buffered() const { return readStream_.Length(); }

private:
    // Hands on every complete packet in data[0, size); returns how many bytes were used.
    size_t Deliver(const uint8_t* data, size_t size);
    // Reads the header at `p`; a length no packet can have breaks the framing.
    void ReadHead(const uint8_t* p);
    void HandOn(const uint8_t* packet, size_t size);
    std::span<const uint8_t> Frame(const uint8_t* data, size_t offset, size_t length);

    OnPacket onPacket_;
    OnError onError_;
    PacketState packetState_ = PacketState::ReadHead;
    size_t needLenth_ = 4;
    int32_t bodyLength_ = 0;
    // The bytes of the packet being collected, from its header on.
    Protocol::MemoryStream readStream_;
    // Set by a length no packet can have: the connection reads nothing more.
    bool broken_ = false;
    int32_t brokenLength_ = 0;

    std::mutex sendMutex_;
    Protocol::MemoryStream addHeaderStream_;
};

}  // namespace ClientEngine
