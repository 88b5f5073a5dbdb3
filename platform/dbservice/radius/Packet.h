#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RateLimit.h"

// RADIUS packets, as RFC 2865, 2866, 2869 and 5176 define them.

namespace varnel::db::radius {

inline constexpr std::size_t kMaxPacketSize = 4096;

enum class Code : std::uint8_t {
    AccessRequest = 1,
    AccessAccept = 2,
    AccessReject = 3,
    AccountingRequest = 4,
    AccountingResponse = 5,
    DisconnectRequest = 40,
    DisconnectAck = 41,
    DisconnectNak = 42,
    CoaRequest = 43,
    CoaAck = 44,
    CoaNak = 45,
};

enum class Attribute : std::uint8_t {
    UserName = 1,
    UserPassword = 2,
    ChapPassword = 3,
    NasPort = 5,
    FramedIpAddress = 8,
    FilterId = 11,
    Class = 25,
    VendorSpecific = 26,
    SessionTimeout = 27,
    CallingStationId = 31,
    ProxyState = 33,
    AcctStatusType = 40,
    AcctDelayTime = 41,
    AcctInputOctets = 42,
    AcctOutputOctets = 43,
    AcctSessionId = 44,
    AcctSessionTime = 46,
    AcctInputGigawords = 52,
    AcctOutputGigawords = 53,
    ChapChallenge = 60,
    MessageAuthenticator = 80,
    AcctInterimInterval = 85,
    NasPortId = 87,
    FramedPool = 88,
};

namespace acctStatus {
enum : std::uint32_t { start = 1, stop = 2, interim = 3, accountingOn = 7, accountingOff = 8 };
}

/// A well-formed packet. It points into the bytes that it was read from.
class Packet {
public:
    /// Nothing for a packet that breaks the rules of its attributes, or has more than one Message-Authenticator.
    static std::optional<Packet> parse(std::string_view datagram);

    std::string_view bytes() const { return bytes_; }
    Code code() const { return static_cast<Code>(bytes_[0]); }
    std::uint8_t identifier() const { return static_cast<std::uint8_t>(bytes_[1]); }
    std::string_view authenticator() const;

    // Of an attribute that occurs twice, the first counts.
    bool has(Attribute type) const;
    /// Empty when it is absent.
    std::string_view text(Attribute type) const;
    /// 0 when it is absent.
    std::uint32_t number(Attribute type) const;
    std::vector<std::string_view> all(Attribute type) const;

    /// An Access-Request need not have a Message-Authenticator, unless it comes through a proxy: Proxy-State is
    /// what a forger would hide a collision in. Any other request is signed by its authenticator.
    bool isSignedWith(std::string_view secret) const;
    bool answers(Packet const& request, std::string_view secret) const;
    /// Whether an Access-Request proves, by PAP or CHAP, that its sender knows the password.
    bool proves(std::string_view password, std::string_view secret) const;

private:
    struct Entry {
        Attribute type;
        std::string_view value;
    };

    std::string_view bytes_;
    std::vector<Entry> attributes_;
};

class PacketWriter {
public:
    /// A reply to an Access-Request begins with a Message-Authenticator.
    PacketWriter(Code code, std::uint8_t identifier);

    /// An empty text or the number 0 adds nothing.
    PacketWriter& add(Attribute type, std::string_view text);
    PacketWriter& add(Attribute type, std::uint32_t number);
    /// The rate and the minimum rate as WISPr attributes. Those that are not set are left out, or sent as 0 to lift
    /// what a session has.
    PacketWriter& addBandwidth(RateLimit const& rate, bool withUnset);

    /// Echoes the request's Proxy-State. Nothing when that makes the reply too large.
    std::optional<std::string> signAsReplyTo(Packet const& request, std::string_view secret);
    /// The same but for the signatures, which `sign` adds, on any thread.
    std::optional<std::string> replyTo(Packet const& request);
    /// Signs a packet that holds, in place of its authenticator, what it is signed over: the request's authenticator
    /// for a reply, zeros for a request.
    static std::string sign(std::string packet, std::string_view secret);
    /// For any request but an Access-Request.
    std::string signAsRequest(std::string_view secret);

private:
    static bool hasMessageAuthenticator(Code code) { return code == Code::AccessAccept || code == Code::AccessReject; }
    void finish(std::string_view authenticator);

    std::string bytes_;
};

}  // namespace varnel::db::radius
