#include "platform/base/RateLimit.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

constexpr std::string_view kPriority = "priority";

std::string bitRate(std::uint64_t bits) {
    constexpr std::array kPrefixes{"", "k", "M", "G", "T", "P", "E"};
    std::size_t prefix = 0;
    auto value = static_cast<double>(bits);
    for (; value >= 1024; ++prefix)
        value /= 1024;
    return fmt::format("{:.4g} {}bit/s", value, kPrefixes[prefix]);
}

}  // namespace

struct RateLimit::Part {
    std::string_view name;
    Pair RateLimit::*member;
    bool isTime;

    std::uint64_t read(std::string_view text) const {
        return isTime ? str2seconds(text).value_or(0) : str2bytes(text).value_or(0);
    }
    std::string write(std::uint64_t value) const { return isTime ? duration2str(value) : bytes2detailstr(value); }
};

RateLimit::Part const RateLimit::kParts[] = {
    {"", &RateLimit::rate_, false},
    {"burst", &RateLimit::burstRate_, false},
    {"threshold", &RateLimit::burstThreshold_, false},
    {"time", &RateLimit::burstTime_, true},
    {"min", &RateLimit::minRate_, false},
};

void RateLimit::initFromString(std::string_view text) {
    *this = {};
    for (std::string_view const word : split(text, ' ')) {
        auto const equals = word.find('=');
        auto const name = equals == word.npos ? "" : word.substr(0, equals);
        auto const value = equals == word.npos ? word : word.substr(equals + 1);
        if (name == kPriority)
            priority_ = std::max(0, str2i(value).value_or(0));

        auto const halves = split(value, '/');
        for (Part const& part : kParts) {
            if (part.name == name && halves.size() == 2)
                this->*part.member = {part.read(halves[0]), part.read(halves[1])};
        }
    }
}

std::string RateLimit::toString(bool spelledOut) const {
    std::string text;
    auto const append = [&](std::string_view name, std::string const& value) {
        std::string word(name);
        appendJoined(word, spelledOut ? " " : "=", value);
        appendJoined(text, spelledOut ? ", " : " ", word);
    };
    for (Part const& part : kParts) {
        Pair const pair = this->*part.member;
        if (pair != Pair{})
            append(part.name, part.write(pair.rx) + '/' + part.write(pair.tx));
    }
    if (priority_ > 0)
        append(kPriority, std::to_string(priority_));
    return text;
}

std::string RateLimit::getUserFriendly(std::string_view download, std::string_view upload,
                                       std::string_view separator) const {
    std::string text;
    if (rate_.tx != 0)
        text = bitRate(rate_.tx).append(download);
    if (rate_.rx != 0)
        appendJoined(text, separator, bitRate(rate_.rx).append(upload));
    return text;
}

void RateLimit::merge(RateLimit const& other) {
    for (Part const& part : kParts) {
        Pair& ours = this->*part.member;
        Pair const theirs = other.*part.member;
        ours = {stricterLimit(ours.rx, theirs.rx), stricterLimit(ours.tx, theirs.tx)};
    }
    priority_ = std::max(priority_, other.priority_);
}

}  // namespace varnel
