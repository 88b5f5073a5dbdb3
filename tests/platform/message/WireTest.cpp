/*
 * Checks the byte form of messages, both by encoding and reading back and against bytes written
 * out by hand. A FrameReader is fed in pieces and gives a frame once it is complete; a frame with
 * a bad message still comes out, but without a body. Further tests cover what a message shows of
 * itself in dumps and errors.
 */
#include <gtest/gtest.h>

#include "platform/base/Encoding.h"
#include "platform/base/Trace.h"
#include "platform/message/Protocol.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/Wire.h"
#include "tests/support/Printers.h"

namespace varnel {
namespace {

// Puts values of different kinds into one message, with the edge cases among them: a number beyond
// 32 bits, an empty text in a list and an empty message in a list.
oz::message everyType() {
    oz::message inner;
    inner.insert(key::user::downloadUsed, 5ULL << 32).insert(key::disabled, true);
    oz::message outer;
    outer.insert(key::router::address, 0x0a000001).insert(key::router::secret, "hunter2");
    outer.insert(key::ordering, {8, 8}).insert(key::allowed::names, {"a", ""}).insert(key::objects, {inner, {}});
    return outer;
}

TEST(Wire, CarriesEveryTypeHoweverTheBytesArrive) {
    oz::FrameReader reader;
    std::vector<oz::Frame> frames;
    for (char const byte : oz::encodeFrame(7, everyType()) + oz::encodeFrame(8, {})) {
        // Feeding single bytes makes the reader stop at each possible place, also within a length
        // or a number.
        reader.feed({&byte, 1});
        if (auto frame = reader.next())
            frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].body, everyType());
    EXPECT_EQ(frames[0].body->get(key::router::address), 0x0a000001U);
    EXPECT_EQ(frames[1].number, 8U);
}

// The frame has 20 bytes and starts with 16, the number of bytes after the length itself. The
// frame number 2 has its low byte first, whereas the address ends the frame as 0a000001, in the
// order in which it is read.
TEST(Wire, WritesNumbersLittleEndianAndAddressesInNetworkOrder) {
    EXPECT_EQ(toHex(oz::encodeFrame(2, oz::message().insert(key::router::address, 0x0a000001))),
              "100000000200000001000000010000080a000001");
}

TEST(Wire, AMalformedMessageSpoilsOnlyItsOwnFrame) {
    oz::message deep;
    // Wraps an empty message kMaxDepth times, which is one level more than the reader takes.
    for (int i = 0; i < oz::kMaxDepth; ++i)
        deep = oz::message().insert(key::objects, {deep});

    for (std::string const& bytes : {
             *fromHex("10000000010000000100000001000020ffffffff"),  // a text longer than the frame
             *fromHex("100000000100000001000000010000f000000000"),  // an unknown type
             *fromHex("09000000010000000000000000"),                // a byte too many
             oz::encodeFrame(1, deep),
         }) {
        oz::FrameReader reader;
        reader.feed(bytes + oz::encodeFrame(2, {}));
        // The frame itself must arrive, for its length was sound; only the body is absent. That
        // lets the reader find the start of the next frame.
        EXPECT_FALSE(reader.next().value().body) << toHex(bytes);
        EXPECT_TRUE(reader.next().value().body);
    }

    oz::FrameReader reader;
    // With a length this large there is no telling where the next frame starts, so the reader
    // gives up for good.
    reader.feed("\xff\xff\xff\xff");
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.isBroken());
}

TEST(Message, ShowsNoTextInADumpAndNeverLosesAnError) {
    EXPECT_EQ(everyType().describe().find("hunter2"), std::string::npos);
    // Callers can take an empty error text to mean success, so an error without a text must still
    // yield one.
    EXPECT_NE(oz::getError(oz::errorMsg(error::failed, "")), "");
}

TEST(Message, ADumpGoesToTheDebugStreamAndOnlyWhileTracing) {
    // Tracing holds beyond this test, so the old setting is put back at the end.
    bool const wasTracing = isTracing();
    for (bool const tracing : {false, true}) {
        setTracing(tracing);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        everyType().dump("request ");
        // Both captures end before the checks, and before the next round starts new ones:
        // googletest allows one capture of a stream at a time.
        std::string const standardOutput = testing::internal::GetCapturedStdout();
        std::string const debugStream = testing::internal::GetCapturedStderr();

        EXPECT_EQ(standardOutput, "");
        EXPECT_EQ(debugStream, tracing ? "request " + everyType().describe() + '\n' : "");
    }
    setTracing(wasTracing);
}

}  // namespace
}  // namespace varnel
