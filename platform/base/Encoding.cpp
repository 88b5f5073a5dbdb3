#include "platform/base/Encoding.h"

#include <fmt/core.h>

#include <charconv>

namespace varnel {
namespace {

/// The byte that the first two characters spell.
std::optional<char> hexByte(std::string_view text) {
    unsigned char byte = 0;
    if (text.size() < 2 || std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2)
        return std::nullopt;
    return static_cast<char>(byte);
}

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

/// Null for a character that HTML takes as it is.
char const* entityFor(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

}  // namespace

void appendEscapedHtml(std::string& html, std::string_view text) {
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (char const* const entity = entityFor(text[i])) {
            html.append(text, plainFrom, i - plainFrom).append(entity);
            plainFrom = i + 1;
        }
    }
    html.append(text, plainFrom);
}

std::string escapeHtml(std::string_view text) {
    std::string html;
    appendEscapedHtml(html, text);
    return html;
}

std::string urlEncode(std::string_view text) {
    std::string encoded;
    for (char const c : text) {
        if (isUnreserved(c))
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string urlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (auto const byte = text[i] == '%' ? hexByte(text.substr(i + 1)) : std::nullopt) {
            decoded += *byte;
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

StringMap parseForm(std::string_view form) {
    StringMap values;
    for (std::string_view const pair : split(form, '&')) {
        auto const equals = pair.find('=');
        if (pair.empty() || equals == 0)
            continue;
        values[urlDecode(pair.substr(0, equals))] = equals == pair.npos ? "" : urlDecode(pair.substr(equals + 1));
    }
    return values;
}

std::string toHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string digits;
    for (unsigned char const byte : bytes) {
        digits += kDigits[byte >> 4];
        digits += kDigits[byte & 0xf];
    }
    return digits;
}

std::optional<std::string> fromHex(std::string_view digits) {
    std::string bytes;
    for (; !digits.empty(); digits.remove_prefix(2)) {
        auto const byte = hexByte(digits);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

}  // namespace varnel
