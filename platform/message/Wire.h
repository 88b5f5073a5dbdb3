#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message/Message.h"

// Messages as they cross the database service's socket. Numbers are little-endian.
//
//   frame   = u32 length of the rest, u32 request number (echoed in the reply), message
//   message = u32 field count, then per field: u32 key with its type tag, value
//   value   = bool: 1 byte | u32 | u64 | string: u32 length, bytes | array: u32 count, elements

namespace oz {

/// The socket's name in the data directory.
inline constexpr std::string_view kSocketName = "db.sock";

inline constexpr std::size_t kMaxFrameSize = 8 << 20;
inline constexpr std::size_t kMaxFields = 256;
inline constexpr int kMaxDepth = 4;

std::string encodeFrame(std::uint32_t number, message const& body);

struct Frame {
    std::uint32_t number = 0;
    std::optional<message> body;  ///< Nothing when the message is malformed.
};

/// Cuts a stream of bytes into frames.
class FrameReader {
public:
    void feed(std::string_view bytes);

    /// The next frame, once all of it has arrived.
    std::optional<Frame> next();

    /// A frame announced an impossible length; nothing after it can be read.
    bool isBroken() const { return broken_; }

private:
    std::string buffer_;
    bool broken_ = false;
};

}  // namespace oz
