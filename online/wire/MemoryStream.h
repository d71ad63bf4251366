#pragma once
// The in-memory byte stream that packet bodies are written into and read from: a position and a
// length over a buffer. A stream it owns grows as it is written and keeps its storage when it is
// emptied, so a reused stream stops allocating once it has reached its working size. A stream over
// someone else's bytes (a received packet handed on without a copy) only reads, and does not let
// its buffer be taken (`TryGetBuffer` is false), like any stream over a caller's array.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

namespace Protocol {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(size_t capacity) { Reserve(capacity); }
    // Reads `size` bytes that the caller keeps alive while the stream is read.
    MemoryStream(const uint8_t* data, size_t size) : data_(const_cast<uint8_t*>(data)), length_(size), borrowed_(true) {}
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() = default;

    size_t Length() const { return length_; }
    size_t Position() const { return position_; }
    // May stand beyond the end: reads then find nothing and a write fills the gap with zeros.
    void SetPosition(size_t position) { position_ = position; }
    size_t Remaining() const { return position_ < length_ ? length_ - position_ : 0; }
    bool Writable() const { return !borrowed_; }

    // Cuts or extends (with zeros) the stream; the position stays where it is.
    void SetLength(size_t length) {
        if (borrowed_) {
            if (length > length_) throw std::logic_error("A stream over borrowed bytes cannot grow");
        } else {
            Reserve(length);
            if (length > length_) std::memset(data_ + length_, 0, length - length_);
        }
        length_ = length;
    }
    // Empty again, storage kept.
    void Clear() {
        length_ = 0;
        position_ = 0;
    }

    // -1 at the end.
    int ReadByte() {
        if (position_ >= length_) return -1;
        return data_[position_++];
    }
    // Up to `count` bytes from the position, without a copy; shorter at the end.
    std::span<const uint8_t> ReadSpan(size_t count) {
        const size_t n = std::min(count, Remaining());
        std::span<const uint8_t> out(data_ + position_, n);
        position_ += n;
        return out;
    }
    // The bytes copied, fewer than `count` at the end.
    size_t Read(uint8_t* into, size_t count) {
        auto s = ReadSpan(count);
        if (!s.empty()) std::memcpy(into, s.data(), s.size());
        return s.size();
    }

    void WriteByte(uint8_t b) {
        if (position_ < length_ && !borrowed_) {
            data_[position_++] = b;
            return;
        }
        uint8_t* at = Extend(1);
        *at = b;
    }
    void Write(const uint8_t* bytes, size_t count) {
        if (count == 0) return;
        uint8_t* at = Extend(count);
        std::memmove(at, bytes, count);
    }
    void Write(std::span<const uint8_t> bytes) { Write(bytes.data(), bytes.size()); }

    // The whole content, 0 to the length, of a stream that owns its storage.
    bool TryGetBuffer(std::span<uint8_t>& buffer) {
        if (borrowed_) return false;
        buffer = std::span<uint8_t>(data_, length_);
        return true;
    }
    // The content as it stands, whoever owns it.
    std::span<const uint8_t> View() const { return {data_, length_}; }

    void Reserve(size_t capacity) {
        if (borrowed_) throw std::logic_error("A stream over borrowed bytes cannot grow");
        if (capacity <= capacity_) return;
        size_t grown = std::max<size_t>(capacity_ * 2, 256);
        while (grown < capacity) grown *= 2;
        std::unique_ptr<uint8_t[]> fresh(new uint8_t[grown]);
        if (length_) std::memcpy(fresh.get(), data_, length_);
        owned_ = std::move(fresh);
        data_ = owned_.get();
        capacity_ = grown;
    }
    size_t Capacity() const { return borrowed_ ? length_ : capacity_; }

private:
    // Room for `count` bytes at the position, the length moved past them; the address to fill.
    uint8_t* Extend(size_t count) {
        if (borrowed_) throw std::logic_error("A stream over borrowed bytes is read-only");
        const size_t end = position_ + count;
        if (end > capacity_) Reserve(end);
        if (position_ > length_) std::memset(data_ + length_, 0, position_ - length_);
        uint8_t* at = data_ + position_;
        position_ = end;
        if (end > length_) length_ = end;
        return at;
    }

    std::unique_ptr<uint8_t[]> owned_;
    uint8_t* data_ = nullptr;
    size_t length_ = 0;
    size_t position_ = 0;
    size_t capacity_ = 0;
    bool borrowed_ = false;
};

}  // namespace Protocol
