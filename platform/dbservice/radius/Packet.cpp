/*
 * Reads and checks RADIUS packets and builds signed ones. Packet::parse cuts a datagram into
 * attributes that are views into its bytes, so the datagram must outlive the Packet; lookups and
 * the signature and password checks work on those views. PacketWriter collects attributes, then
 * finish fills in length and authenticator, and sign computes the digests, which come last because
 * they cover the rest. Signing moves the bytes out, so a writer serves for one packet.
 */
#include "platform/dbservice/radius/Packet.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/dbservice/Digest.h"

namespace varnel::db::radius {
namespace {

constexpr std::size_t kLengthAt = 2;
constexpr std::size_t kAuthenticatorAt = 4;
constexpr std::size_t kDigestSize = 16;
// One byte of code, one of identifier, two of length and sixteen of authenticator make 20.
constexpr std::size_t kHeaderSize = kAuthenticatorAt + kDigestSize;
constexpr std::size_t kAttributeHeaderSize = 2;
// The size byte holds at most 255 and counts the two header bytes as well.
constexpr std::size_t kMaxValueSize = 253;
constexpr std::size_t kUsualAttributeCount = 24;
constexpr char kZeroBytes[kDigestSize] = {};
// The size is given because a view made from the pointer alone would end at the first zero byte.
constexpr std::string_view kZeros(kZeroBytes, kDigestSize);

constexpr std::uint32_t kWisprVendor = 14122;
enum class Wispr : char { MinUp = 5, MinDown = 6, MaxUp = 7, MaxDown = 8 };

std::uint32_t readNumber(std::string_view bytes) {
    std::uint32_t number = 0;
    // The highest byte comes first, so 01 02 gives 258, and no bytes give 0. Without the cast, a
    // byte from 0x80 up could be extended with its sign and set the higher bits.
    for (char const byte : bytes)
        number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

std::string writeNumber(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

// Since parse refuses other sizes, later code can rely on them: four bytes for the numbers listed
// here, whole blocks of 16 for revealPassword, and an identifier followed by a digest for CHAP.
bool hasValidSize(Attribute type, std::size_t size) {
    using enum Attribute;
    switch (type) {
    case NasPort:
    case FramedIpAddress:
    case AcctStatusType:
    case AcctDelayTime:
    case AcctInputOctets:
    case AcctOutputOctets:
    case AcctSessionTime:
    case AcctInputGigawords:
    case AcctOutputGigawords: return size == sizeof(std::uint32_t);
    case UserPassword: return size % kDigestSize == 0;
    case ChapPassword: return size == 1 + kDigestSize;
    case MessageAuthenticator: return size == kDigestSize;
    default: return true;
    }
}

/// The authenticator that a packet gets when `seed` stands in its place while it is signed.
std::string signatureOf(std::string_view packet, std::string_view seed, std::string_view secret) {
    return md5(std::string(packet).replace(kAuthenticatorAt, kDigestSize, seed).append(secret));
}

std::string revealPassword(std::string_view hidden, std::string_view authenticator, std::string_view secret) {
    std::string password(hidden);
    for (std::size_t at = 0; at < hidden.size(); at += kDigestSize) {
        // The chain runs over the hidden blocks, so the previous one is taken from hidden and not
        // from password, which is being changed. The first block has the authenticator in its
        // place.
        std::string_view const previous = at == 0 ? authenticator : hidden.substr(at - kDigestSize, kDigestSize);
        std::string const mask = md5(std::string(secret).append(previous));
        for (std::size_t i = 0; i < kDigestSize; ++i)
            password[at + i] ^= mask[i];
    }
    // Passwords are padded with zeros: five letters in a block leave eleven to strip. If there are
    // only zeros, the search returns npos, npos + 1 is 0, and everything is erased.
    return password.erase(password.find_last_not_of('\0') + 1);
}

}  // namespace

std::optional<Packet> Packet::parse(std::string_view datagram) {
    // A datagram too short for a header counts as length 0 and is refused below, without its
    // length field being read.
    std::size_t const length = datagram.size() < kHeaderSize ? 0 : readNumber(datagram.substr(kLengthAt, 2));
    if (length < kHeaderSize || length > std::min(datagram.size(), kMaxPacketSize))
        return std::nullopt;

    Packet packet;
    // Bytes past the stated length are ignored as padding: of 50 bytes that state 44, the first 44
    // are kept, and signatures are computed over those.
    packet.bytes_ = datagram.substr(0, length);
    packet.attributes_.reserve(kUsualAttributeCount);
    bool isSigned = false;
    for (std::string_view rest = packet.bytes_.substr(kHeaderSize); !rest.empty();) {
        auto const type = static_cast<Attribute>(rest[0]);
        std::size_t const size = readNumber(rest.substr(1, 1));
        // The size includes the attribute's own header, so a size of 0 would never move the loop
        // on. A lone last byte has no size byte, reads as 0 and is refused too.
        if (size < kAttributeHeaderSize || size > rest.size() || !hasValidSize(type, size - kAttributeHeaderSize))
            return std::nullopt;
        // Only the first would be checked, so a second could carry anything (RFC 3579, 3.2).
        if (type == Attribute::MessageAuthenticator && std::exchange(isSigned, true))
            return std::nullopt;
        packet.attributes_.push_back({type, rest.substr(kAttributeHeaderSize, size - kAttributeHeaderSize)});
        rest.remove_prefix(size);
    }
    return packet;
}

std::string_view Packet::authenticator() const {
    return bytes_.substr(kAuthenticatorAt, kDigestSize);
}

bool Packet::has(Attribute type) const {
    return std::ranges::find(attributes_, type, &Entry::type) != attributes_.end();
}

// Gives the first attribute of the type. The view is empty both for an absent attribute and for an
// empty value, and only has tells them apart; number turns both into 0.
std::string_view Packet::text(Attribute type) const {
    auto const found = std::ranges::find(attributes_, type, &Entry::type);
    return found == attributes_.end() ? std::string_view() : found->value;
}

std::uint32_t Packet::number(Attribute type) const {
    return readNumber(text(type));
}

std::vector<std::string_view> Packet::all(Attribute type) const {
    std::vector<std::string_view> values;
    for (Entry const& entry : attributes_) {
        if (entry.type == type)
            values.push_back(entry.value);
    }
    return values;
}

bool Packet::isSignedWith(std::string_view secret) const {
    // In these packets the authenticator is itself the signature, made with zeros in its place. In
    // an Access-Request it is a value chosen by the sender, so Message-Authenticator is checked
    // instead.
    if (code() != Code::AccessRequest)
        return equalsInConstantTime(authenticator(), signatureOf(bytes_, kZeros, secret));

    std::string_view const signature = text(Attribute::MessageAuthenticator);
    // A request without Message-Authenticator passes only if it carries no Proxy-State.
    if (signature.empty())
        return !has(Attribute::ProxyState);
    std::string unsignedBytes(bytes_);
    // The signature is a view into bytes_, so the distance between the two pointers is its offset.
    // It is computed with zeros in its own place.
    unsignedBytes.replace(static_cast<std::size_t>(signature.data() - bytes_.data()), kDigestSize, kZeros);
    return equalsInConstantTime(signature, hmacMd5(secret, unsignedBytes));
}

// A reply is signed over the authenticator of its request, so one that was made for another
// request does not match.
bool Packet::answers(Packet const& request, std::string_view secret) const {
    return equalsInConstantTime(authenticator(), signatureOf(bytes_, request.authenticator(), secret));
}

bool Packet::proves(std::string_view password, std::string_view secret) const {
    if (has(Attribute::UserPassword))
        return equalsInConstantTime(password, revealPassword(text(Attribute::UserPassword), authenticator(), secret));

    std::string_view const chap = text(Attribute::ChapPassword);
    if (chap.empty())
        return false;
    // Without a challenge attribute the authenticator is the challenge. The first byte of the CHAP
    // value is its identifier, which is hashed before the password; the other 16 are the digest.
    std::string_view const challenge = has(Attribute::ChapChallenge) ? text(Attribute::ChapChallenge) : authenticator();
    return equalsInConstantTime(chap.substr(1), md5(std::string(1, chap[0]).append(password).append(challenge)));
}

PacketWriter::PacketWriter(Code code, std::uint8_t identifier)
    : bytes_{static_cast<char>(code), static_cast<char>(identifier)} {
    bytes_.resize(kHeaderSize);
    // It goes in first so that sign finds its value at the fixed offset 20 + 2. Nothing may be
    // added before it.
    if (hasMessageAuthenticator(code))
        add(Attribute::MessageAuthenticator, kZeros);
}

PacketWriter& PacketWriter::add(Attribute type, std::string_view text) {
    // Longer values are cut to 253 bytes, and an empty one adds no attribute at all.
    text = text.substr(0, kMaxValueSize);
    if (!text.empty())
        bytes_.append({static_cast<char>(type), static_cast<char>(kAttributeHeaderSize + text.size())}).append(text);
    return *this;
}

PacketWriter& PacketWriter::add(Attribute type, std::uint32_t number) {
    return number == 0 ? *this : add(type, writeNumber(number));
}

PacketWriter& PacketWriter::addBandwidth(RateLimit const& rate, bool withUnset) {
    std::pair<Wispr, std::uint64_t> const values[] = {
        {Wispr::MinUp, rate.getMinRate().rx},
        {Wispr::MinDown, rate.getMinRate().tx},
        {Wispr::MaxUp, rate.getRateLimit().rx},
        {Wispr::MaxDown, rate.getRateLimit().tx},
    };
    for (auto const& [type, bits] : values) {
        if (bits == 0 && !withUnset)
            continue;
        // The field has 32 bits, so a higher rate is sent as 4294967295 and does not wrap round to
        // a small one.
        auto const capped = std::min<std::uint64_t>(bits, std::numeric_limits<std::uint32_t>::max());
        // The inner size is 2 + 4 = 6; with the four bytes of the vendor number, the whole value
        // takes 10.
        std::string const header{static_cast<char>(type), kAttributeHeaderSize + sizeof(std::uint32_t)};
        add(Attribute::VendorSpecific,
            writeNumber(kWisprVendor) + header + writeNumber(static_cast<std::uint32_t>(capped)));
    }
    return *this;
}

std::optional<std::string> PacketWriter::signAsReplyTo(Packet const& request, std::string_view secret) {
    std::optional<std::string> reply = replyTo(request);
    return reply ? std::optional(sign(std::move(*reply), secret)) : std::nullopt;
}

std::optional<std::string> PacketWriter::replyTo(Packet const& request) {
    // Each Proxy-State goes back unchanged and in its order, as the proxies on the way expect.
    // They can push the packet over the limit, so the size is checked after them.
    for (std::string_view const state : request.all(Attribute::ProxyState))
        add(Attribute::ProxyState, state);
    if (bytes_.size() > kMaxPacketSize)
        return std::nullopt;
    finish(request.authenticator());
    return std::move(bytes_);
}

std::string PacketWriter::signAsRequest(std::string_view secret) {
    finish(kZeros);
    return sign(std::move(bytes_), secret);
}

std::string PacketWriter::sign(std::string packet, std::string_view secret) {
    // The order matters: the authenticator covers Message-Authenticator, so it is computed from
    // the packet that already holds it. Both digests need the authenticator field as finish left
    // it.
    if (hasMessageAuthenticator(static_cast<Code>(packet[0])))
        packet.replace(kHeaderSize + kAttributeHeaderSize, kDigestSize, hmacMd5(secret, packet));
    std::string const signature = signatureOf(packet, packet.substr(kAuthenticatorAt, kDigestSize), secret);
    return std::move(packet.replace(kAuthenticatorAt, kDigestSize, signature));
}

void PacketWriter::finish(std::string_view authenticator) {
    // The last argument skips the two high bytes of the number: a size of 44 is 00 00 00 2C and
    // leaves 00 2C. An attribute added after this would not be counted.
    bytes_.replace(kLengthAt, 2, writeNumber(static_cast<std::uint32_t>(bytes_.size())), 2);
    bytes_.replace(kAuthenticatorAt, kDigestSize, authenticator);
}

}  // namespace varnel::db::radius
