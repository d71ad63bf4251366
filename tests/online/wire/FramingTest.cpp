// Packet framing: the same packets whatever pieces the bytes arrive in, headers put in front of
// outgoing bodies, and the lengths that break a connection's framing.
#include "WireTestSupport.h"

#include "online/engine/CommandHandle.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/TcpPacketHandler.h"

using namespace WireTests;
using ClientEngine::PacketLengthException;
using ClientEngine::TcpPacketHandler;

namespace {

// A handler that records each packet's body and each error's text.
struct Receiver {
    // Hex text of the bodies in order of arrival. A body is recorded even when reading it fails
    // afterwards.
    std::vector<std::string> bodies;
    std::vector<std::string> errors;
    // Where the body starts in the stream handed over, and how long that stream is, header
    // included.
    std::vector<size_t> positions, lengths;
    // Optional extra read of the packet; what it throws goes through the handler to the error
    // callback.
    std::function<void(Protocol::MemoryStream&)> alsoRead;
    // Both callbacks capture this, so a Receiver must stay where it was built. As the last member,
    // the handler is destroyed before the lists it writes to.
    TcpPacketHandler handler{[this](Protocol::MemoryStream& packet) {
                                 positions.push_back(packet.Position());
                                 lengths.push_back(packet.Length());
                                 const auto body = packet.View().subspan(packet.Position());
                                 // Bodies of 1024 bytes or more are noted as "large" instead of
                                 // being spelled out; the test of the largest body checks lengths.
                                 bodies.push_back(body.size() < 1024 ? ToHex(body) : "large");
                                 if (alsoRead) alsoRead(packet);
                             },
                             [this](std::exception_ptr e) {
                                 try {
                                     // Rethrowing recovers the exception's type. The length error
                                     // is caught first, so that its prefix tells broken framing
                                     // from a packet that failed to read.
                                     std::rethrow_exception(e);
                                 } catch (const PacketLengthException& x) {
                                     errors.push_back(std::string("length: ") + x.what());
                                 } catch (const std::exception& x) {
                                     errors.push_back(x.what());
                                 }
                             }};
    // Hands over the whole array with a moving offset, so OnData's offset is exercised as well.
    // The last piece may be shorter: 9 bytes in pieces of 7 arrive as 7 and 2. A piece of 0 would
    // loop forever.
    void Feed(const Bytes& bytes, size_t piece) {
        for (size_t at = 0; at < bytes.size(); at += piece)
            handler.OnData(bytes.data(), at, std::min(piece, bytes.size() - at));
    }
};

struct FramedCase {
    const char* name;
    const char* packet;  // header and body
};

// The four header bytes hold the body's length in little-endian order, without the header itself:
// 17 00 00 00 announces the 23 bytes of the room request. An empty body is a packet too.
const FramedCase Framed[] = {
    {"ping", "04 00 00 00 14 02 50 69"},
    {"kick player", "0D 00 00 00 14 0A 'KickPlayer' 02"},
    {"fetch rooms", "17 00 00 00 14 11 'FetchRoomsRequest' 01 31 00 64"},
    {"empty room list reply", "1F 00 00 00 14 08 'RpcReply' 01 31 14 0F 'FetchRoomsReply' 1F 00"},
    {"three-byte body", "03 00 00 00 01 02 03"},
    {"empty body", "00 00 00 00"},
};

TEST(wireFraming, SamePacketsWhateverThePiecesOfTheStream) {
    Bytes stream;
    std::vector<std::string> expected;
    for (const auto& c : Framed) {
        const Bytes packet = Hex(c.packet);
        stream.insert(stream.end(), packet.begin(), packet.end());
        expected.push_back(ToHex(std::span(packet).subspan(4)));
    }
    // Pieces of 1, 2 and 3 bytes cut through the headers, 7 falls across packet borders, and 4096
    // delivers the whole 98-byte stream in one call.
    for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(4096)}) {
        SCOPED_TRACE(piece);
        Receiver r;
        r.Feed(stream, piece);
        EXPECT_EQ(r.bodies, expected);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(r.handler.Buffered(), 0u);
        // Each packet alone too.
        for (const auto& c : Framed) {
            Receiver one;
            one.Feed(Hex(c.packet), piece);
            // Must stop the test when it fails, because the next lines index the first element.
            ASSERT_EQ(one.bodies.size(), 1u) << c.name;
            EXPECT_EQ(one.positions[0], 4u);
            EXPECT_EQ(one.lengths[0], Hex(c.packet).size());
        }
    }
}

TEST(wireFraming, AReadEndingInsideASecondHeaderKeepsItsBytes) {
    Receiver r;
    // A complete packet of 7 bytes and the first two bytes of the next header.
    const Bytes first = Hex("03 00 00 00 01 02 03 02 00");
    r.handler.OnData(first.data(), 0, first.size());
    EXPECT_EQ(r.bodies, (std::vector<std::string>{"01 02 03"}));
    EXPECT_EQ(r.handler.Buffered(), 2u);
    EXPECT_EQ(r.handler.State(), TcpPacketHandler::PacketState::ReadHead);
    // Finishes the header 02 00 00 00, brings its body AA BB, and adds a full header for a
    // one-byte body, so the handler must end up waiting for that body.
    const Bytes rest = Hex("00 00 AA BB 01 00 00 00");
    r.handler.OnData(rest.data(), 0, rest.size());
    EXPECT_EQ(r.bodies, (std::vector<std::string>{"01 02 03", "AA BB"}));
    EXPECT_EQ(r.handler.State(), TcpPacketHandler::PacketState::ReadBody);
    const Bytes last = Hex("CC");
    r.handler.OnData(last.data(), 0, last.size());
    EXPECT_EQ(r.bodies.back(), "CC");
}

TEST(wireFraming, ABodyThatFailsToReadCostsThatPacketOnly) {
    Receiver r;
    r.alsoRead = [](Protocol::MemoryStream& packet) { CommandModel::CommandHandle::Default().OnReceiveCommand(nullptr, packet); };
    // The header gives the border of the bad packet before its body is read, so the ping behind it
    // is still found.
    const Bytes stream = Hex("03 00 00 00 14 01 'x' 04 00 00 00 14 02 50 69");
    r.Feed(stream, stream.size());
    EXPECT_EQ(r.bodies.size(), 2u);
    EXPECT_EQ(r.errors, (std::vector<std::string>{"Command x Not Found"}));
}

TEST(wireFraming, ImpossibleLengthsBreakTheFramingWithAnErrorOfTheirOwn) {
    // Lengths are read as signed 32-bit numbers: FF FF FF FF is -1, and 01 00 10 00 is 0x00100001
    // = 1048577, one above the cap.
    const struct {
        const char* name;
        const char* header;
        std::string error;
    } cases[] = {
        {"negative", "FF FF FF FF", "length: Packet length -1 is negative"},
        {"over the cap", "01 00 10 00", "length: Packet length 1048577 is larger than 1048576"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        // A good ping follows the bad header in the same call and must not come out: without a
        // usable length nobody knows where the next packet starts.
        r.Feed(Hex(std::string(c.header) + " 04 00 00 00 14 02 50 69"), 4096);
        EXPECT_TRUE(r.bodies.empty());
        EXPECT_EQ(r.errors, (std::vector<std::string>{c.error}));
        // Nothing more is read on that connection, and nothing is held for it.
        r.Feed(Hex("04 00 00 00 14 02 50 69"), 4096);
        EXPECT_TRUE(r.bodies.empty());
        // The second feed is answered with an error as well, not silently ignored.
        EXPECT_EQ(r.errors.size(), 2u);
        EXPECT_EQ(r.handler.Buffered(), 0u);
    }
    // The largest body allowed arrives whole.
    Receiver r;
    // 00 00 10 00 is 1048576, exactly the cap. The resize keeps these four bytes and fills up the
    // body behind them.
    Bytes big = Hex("00 00 10 00");
    big.resize(4 + TcpPacketHandler::MaxBodyLength, 0x5A);
    r.Feed(big, 4096);
    ASSERT_EQ(r.lengths, (std::vector<size_t>{big.size()}));
    EXPECT_TRUE(r.errors.empty());
}

TEST(wireFraming, HeadersForOutgoingBodies) {
    Receiver r;
    const Bytes body(300, 0x11);
    const auto framed = r.handler.AddPacketHead(body.data(), 0, body.size());
    // The result is a view of the handler's own buffer, so it is checked before the next call
    // overwrites it.
    ASSERT_EQ(framed.size(), 304u);
    EXPECT_EQ(ToHex(framed.first(4)), "2C 01 00 00");
    // From an offset of a larger array; the buffer is reused by the next call.
    const Bytes ping = Hex("FF 14 02 50 69 FF");
    EXPECT_EQ(ToHex(r.handler.AddPacketHead(ping.data(), 1, 4)), "04 00 00 00 14 02 50 69");
    std::string copied;
    // This form lends the framed bytes to a callback, which copies what it wants to keep.
    r.handler.AddPacketHead(ping.data(), 1, 4, [&](std::span<const uint8_t> view) { copied = ToHex(view); });
    EXPECT_EQ(copied, "04 00 00 00 14 02 50 69");

    // Null data is refused even for a length of zero.
    EXPECT_EQ(ErrorOf<ClientEngine::ArgumentNullException>([&] { r.handler.AddPacketHead(nullptr, 0, 0); }),
              "Value cannot be null. (Parameter 'data')");
    // The array holds just 300 bytes, so the length has to be refused before anything is copied
    // from it.
    EXPECT_THROW(r.handler.AddPacketHead(body.data(), 0, TcpPacketHandler::MaxBodyLength + 1), PacketLengthException);
    const TcpPacketHandler::OnPacket onPacket = [](Protocol::MemoryStream&) {};
    const TcpPacketHandler::OnError onError = [](std::exception_ptr) {};
    // Gives the name of the argument the constructor refused, or an empty string if the handler
    // could be built.
    const auto missing = [](TcpPacketHandler::OnPacket p, TcpPacketHandler::OnError e) {
        try {
            TcpPacketHandler h(std::move(p), std::move(e));
        } catch (const ClientEngine::ArgumentNullException& x) {
            return x.ParamName;
        }
        return std::string();
    };
    EXPECT_EQ(missing(nullptr, onError), "onPacket");
    EXPECT_EQ(missing(onPacket, nullptr), "onError");
}

}  // namespace
