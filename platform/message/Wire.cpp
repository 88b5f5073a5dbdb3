#include "platform/message/Wire.h"

#include <concepts>

namespace oz {
namespace {

constexpr std::size_t kWord = sizeof(std::uint32_t);

class Encoder {
public:
    template <std::unsigned_integral Number>
    void write(Number number) {
        char digits[sizeof number];
        for (std::size_t i = 0; i < sizeof number; ++i)
            digits[i] = static_cast<char>(std::uint64_t{number} >> 8 * i);
        bytes.append(digits, sizeof digits);
    }

    void write(std::string const& text) {
        writeCount(text.size());
        bytes += text;
    }

    template <typename T>
    void write(std::vector<T> const& elements) {
        writeCount(elements.size());
        for (T const& element : elements)
            write(element);
    }

    void write(message const& body) {
        writeCount(body.fields().size());
        for (auto const& [key, content] : body.fields()) {
            write(key);
            std::visit([this](auto const& any) { this->write(any); }, content);
        }
    }

    void writeCount(std::size_t count) { write(static_cast<std::uint32_t>(count)); }

    std::string bytes;
};

/// Every read returns false on malformed input. Nothing is allocated for bytes that have not arrived.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : rest_(bytes) {}

    bool isAtEnd() const { return rest_.empty(); }

    template <std::unsigned_integral Number>
    bool read(Number& number) {
        if (rest_.size() < sizeof number)
            return false;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < sizeof number; ++i)
            sum |= std::uint64_t{static_cast<unsigned char>(rest_[i])} << 8 * i;
        number = static_cast<Number>(sum);
        rest_.remove_prefix(sizeof number);
        return true;
    }

    bool read(std::string& text) {
        std::uint32_t length = 0;
        if (!read(length) || length > rest_.size())
            return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }

    template <typename T>
    bool read(std::vector<T>& elements) {
        std::uint32_t count = 0;
        if (!read(count))
            return false;
        while (count-- > 0) {
            if (!read(elements.emplace_back()))
                return false;
        }
        return true;
    }

    bool read(message& body) {
        std::uint32_t count = 0;
        if (++depth_ > kMaxDepth || !read(count) || count > kMaxFields || count > rest_.size() / kWord)
            return false;
        body.reserve(count);
        while (count-- > 0) {
            if (!readField(body))
                return false;
        }
        --depth_;
        return true;
    }

private:
    bool readField(message& body) {
        std::uint32_t key = 0;
        if (!read(key))
            return false;
        switch (key & ~kIdMask) {
        case tag::boolean: return readValue<bool>(key, body);
        case tag::u32: return readValue<std::uint32_t>(key, body);
        case tag::u64: return readValue<std::uint64_t>(key, body);
        case tag::string: return readValue<std::string>(key, body);
        case tag::u32Array: return readValue<std::vector<std::uint32_t>>(key, body);
        case tag::stringArray: return readValue<std::vector<std::string>>(key, body);
        case tag::messageArray: return readValue<std::vector<message>>(key, body);
        default: return false;
        }
    }

    template <typename T>
    bool readValue(std::uint32_t key, message& body) {
        T content{};
        if (!read(content))
            return false;
        body.set({key, message::value(std::in_place_type<T>, std::move(content))});
        return true;
    }

    std::string_view rest_;
    int depth_ = 0;
};

}  // namespace

std::string encodeFrame(std::uint32_t number, message const& body) {
    Encoder frame;
    frame.writeCount(0);
    frame.write(number);
    frame.write(body);

    Encoder length;
    length.writeCount(frame.bytes.size() - kWord);
    frame.bytes.replace(0, kWord, length.bytes);
    return std::move(frame.bytes);
}

void FrameReader::feed(std::string_view bytes) {
    if (!broken_)
        buffer_ += bytes;
}

std::optional<Frame> FrameReader::next() {
    std::uint32_t length = 0;
    if (!Decoder(buffer_).read(length))
        return std::nullopt;
    broken_ = length < kWord || length > kMaxFrameSize;
    if (broken_ || buffer_.size() < kWord + length)
        return std::nullopt;

    Decoder decoder(std::string_view(buffer_).substr(kWord, length));
    Frame frame;
    decoder.read(frame.number);
    if (!decoder.read(frame.body.emplace()) || !decoder.isAtEnd())
        frame.body.reset();
    buffer_.erase(0, kWord + length);
    return frame;
}

}  // namespace oz
