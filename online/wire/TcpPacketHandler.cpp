/*
 * Cuts received bytes into packets and puts the length header before outgoing bodies. OnData
 * completes the packet held in readStream_, then hands on whole packets from the caller's memory,
 * then stores the tail. packetState_ and needLenth_ carry the progress between calls, with
 * needLenth_ counted from the header's first byte. Receive errors go to onError_, while Frame
 * throws to its caller.
 */
#include "online/wire/TcpPacketHandler.h"

#include "online/wire/StreamExtensions.h"

#include <algorithm>
#include <string>

namespace ClientEngine {

namespace {

// Building the number from single bytes works for any alignment and host byte order. Bytes 2C 01
// 00 00 give 300; FF FF FF FF give -1, which ReadHead refuses.
int32_t LoadLE32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

PacketLengthException::PacketLengthException(int32_t length)
    : std::runtime_error(length < 0 ? "Packet length " + std::to_string(length) + " is negative"
                                    : "Packet length " + std::to_string(length) + " is larger than " +
                                          std::to_string(TcpPacketHandler::MaxBodyLength)),
      length_(length) {}

TcpPacketHandler::TcpPacketHandler(OnPacket onPacket, OnError onError)
    : onPacket_(std::move(onPacket)), onError_(std::move(onError)) {
    if (!onPacket_) throw ArgumentNullException("onPacket");
    if (!onError_) throw ArgumentNullException("onError");
}

void TcpPacketHandler::ResetPacket() {
    packetState_ = PacketState::ReadHead;
    needLenth_ = 4;
}

void TcpPacketHandler::ReadHead(const uint8_t* p) {
    const int32_t length = LoadLE32(p);
    if (length < 0 || length > MaxBodyLength) {
        // Remembered before the throw, so later OnData calls report the same length instead of
        // taking body bytes for a header.
        broken_ = true;
        brokenLength_ = length;
        // p may point into this stream, so the length has to be loaded before the clear.
        readStream_.Clear();
        throw PacketLengthException(length);
    }
    bodyLength_ = length;
    // A body of 10 bytes needs 14 in all; an empty body needs 4 and is complete with its header.
    needLenth_ = static_cast<size_t>(length) + 4;
    packetState_ = PacketState::ReadBody;
}

void TcpPacketHandler::HandOn(const uint8_t* packet, size_t size) {
    Protocol::MemoryStream stream(packet, size);
    stream.SetPosition(4);
    packetState_ = PacketState::ReadHead;
    needLenth_ = 4;
    // A packet whose reading fails costs that packet only: the framing goes on with the next.
    try {
        onPacket_(stream);
    } catch (...) {
        onError_(std::current_exception());
    }
}

void TcpPacketHandler::OnData(const uint8_t* data, size_t offset, size_t length) {
    try {
        if (broken_) throw PacketLengthException(brokenLength_);
        if (!data) {
            if (length) throw ArgumentNullException("data");
            return;
        }
        const uint8_t* p = data + offset;
        size_t n = length;
        // First the packet begun in an earlier read, completed from the front of this one.
        while (readStream_.Length() > 0) {
            const size_t held = readStream_.Length();
            // With 6 bytes held of 14 needed and 20 new ones, 8 are taken and 12 remain for the
            // packets behind.
            const size_t take = std::min(needLenth_ - held, n);
            readStream_.Write(p, take);
            p += take;
            n -= take;
            if (readStream_.Length() < needLenth_) return;
            const std::span<uint8_t> packet = ProtocolBuffers::StreamExtensions::GetBuffer(readStream_);
            if (packetState_ == PacketState::ReadHead) {
                ReadHead(packet.data());
                // The full size is known now, so room for the body is made at once. The packet
                // span is not used after this; the next pass fetches a new one.
                readStream_.Reserve(needLenth_);
                continue;
            }
            HandOn(packet.data(), packet.size());
            readStream_.Clear();
        }
        // Then every whole packet of this read, straight from the caller's bytes.
        while (n >= 4) {
            ReadHead(p);
            // Leaves packetState_ at ReadBody and needLenth_ at the full size, which the tail step
            // below and the next call rely on.
            if (n < needLenth_) break;
            // Copied because HandOn sets needLenth_ back to 4 before p and n are advanced.
            const size_t size = needLenth_;
            HandOn(p, size);
            p += size;
            n -= size;
        }
        // What is left begins the next packet (its header read, when it is all there).
        if (n > 0) {
            if (packetState_ == PacketState::ReadBody) readStream_.Reserve(needLenth_);
            readStream_.Write(p, n);
        }
    } catch (...) {
        onError_(std::current_exception());
    }
}

std::span<const uint8_t> TcpPacketHandler::Frame(const uint8_t* data, size_t offset, size_t length) {
    if (!data) throw ArgumentNullException("data");
    // The length is capped before the cast so that a huge size_t cannot turn negative and be
    // reported as a negative length.
    if (length > static_cast<size_t>(MaxBodyLength)) throw PacketLengthException(static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)));
    addHeaderStream_.Clear();
    const uint32_t n = static_cast<uint32_t>(length);
    const uint8_t head[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    addHeaderStream_.Write(head, 4);
    addHeaderStream_.Write(data + offset, length);
    return addHeaderStream_.View();
}

std::span<const uint8_t> TcpPacketHandler::AddPacketHead(const uint8_t* data, size_t offset, size_t length) {
    std::lock_guard lock(sendMutex_);
    return Frame(data, offset, length);
}

}  // namespace ClientEngine
