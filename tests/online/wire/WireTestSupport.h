#pragma once
// Bytes written as hex text, and the stream helpers the wire tests share.
#include "online/wire/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace WireTests {

using Bytes = std::vector<uint8_t>;

// "14 02 50 69", spaces optional; "'text'" inserts the bytes of the text.
inline Bytes Hex(std::string_view text) {
    Bytes out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ') {
            ++i;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                       text.begin() + static_cast<std::ptrdiff_t>(end));
            i = end + 1;
        } else {
            out.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
    std::string out;
    char b[4];
    for (uint8_t x : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", x);
        out += b;
    }
    return out;
}

// What `write` puts on a fresh stream.
inline std::string Written(const std::function<void(Protocol::MemoryStream&)>& write) {
    Protocol::MemoryStream s;
    write(s);
    return ToHex(s.View());
}

// A stream over a copy of the bytes, kept alive with it.
struct Input {
    explicit Input(Bytes b) : bytes(std::move(b)), stream(bytes.data(), bytes.size()) {}
    explicit Input(std::string_view hex) : Input(Hex(hex)) {}
    Bytes bytes;
    Protocol::MemoryStream stream;
};

// The message of what `read` throws, as type E; "" when it throws nothing or something else.
template <class E>
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
    return "";
}

}  // namespace WireTests
