/*
 * Reads, writes and merges rate limits by way of one table that ties a part's name to its member.
 * Parsing cuts the text into words and looks each up in the table; writing and merging walk the
 * same table, so a new part needs only a row and its member. The priority is a single number
 * rather than a pair, and is handled apart.
 */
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
    // Steps are 1024, so 4194304 becomes "4 Mbit/s". Even the largest 64-bit number falls to 16
    // after six divisions, which stays within the prefixes.
    for (; value >= 1024; ++prefix)
        value /= 1024;
    return fmt::format("{:.4g} {}bit/s", value, kPrefixes[prefix]);
}

}  // namespace

struct RateLimit::Part {
    std::string_view name;
    Pair RateLimit::*member;
    bool isTime;

    // Text that cannot be read becomes 0, the same as "not set".
    std::uint64_t read(std::string_view text) const {
        return isTime ? str2seconds(text).value_or(0) : str2bytes(text).value_or(0);
    }
    std::string write(std::uint64_t value) const { return isTime ? duration2str(value) : bytes2detailstr(value); }
};

// The row order is the order of the words in the text form. The rate has an empty name, which is
// how a word without '=' finds it.
RateLimit::Part const RateLimit::kParts[] = {
    {"", &RateLimit::rate_, false},
    {"burst", &RateLimit::burstRate_, false},
    {"threshold", &RateLimit::burstThreshold_, false},
    {"time", &RateLimit::burstTime_, true},
    {"min", &RateLimit::minRate_, false},
};

/// One word of the text form: "name=rx/tx", "rx/tx" for the rate, or "priority=n".
struct RateLimit::Word {
    // Both views point into the text given, which must outlive the word.
    explicit Word(std::string_view word) {
        auto const equals = word.find('=');
        name = equals == word.npos ? "" : word.substr(0, equals);
        value = equals == word.npos ? word : word.substr(equals + 1);
    }

    bool isPriority() const { return name == kPriority; }
    /// Null when it is no part's.
    Part const* part() const {
        // A part needs exactly two halves, so "burst=2M" is nobody's, and neither is the empty
        // word between two blanks.
        if (split(value, '/').size() != 2)
            return nullptr;
        auto const found = std::ranges::find(kParts, name, &Part::name);
        return found == std::end(kParts) ? nullptr : found;
    }

    std::string_view name;
    std::string_view value;
};

void RateLimit::initFromString(std::string_view text) {
    *this = {};
    for (std::string_view const item : split(text, ' ')) {
        Word const word(item);
        if (word.isPriority())
            priority_ = std::max(0, str2i(word.value).value_or(0));
        else if (Part const* const part = word.part()) {
            auto const halves = split(word.value, '/');
            // A repeated name overwrites the earlier pair.
            this->*part->member = {part->read(halves[0]), part->read(halves[1])};
        }
    }
}

// Looks at the shape and name only: "burst=x/y" counts as read, though both its halves become 0.
bool RateLimit::reads(std::string_view word) {
    Word const read(word);
    return read.isPriority() || read.part() != nullptr;
}

std::string RateLimit::toString(bool spelledOut) const {
    std::string text;
    auto const append = [&](std::string_view name, std::string const& value) {
        std::string word(name);
        // The rate's empty name gets no separator, leaving "1M/4M" rather than "=1M/4M".
        appendJoined(word, spelledOut ? " " : "=", value);
        appendJoined(text, spelledOut ? ", " : " ", word);
    };
    for (Part const& part : kParts) {
        Pair const pair = this->*part.member;
        // One set half is enough to write the pair; the other then appears as 0.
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
        // Zero must not win as the lowest number: 4M merged with 0 stays 4M, while 4M with 2M
        // becomes 2M.
        ours = {stricterLimit(ours.rx, theirs.rx), stricterLimit(ours.tx, theirs.tx)};
    }
    priority_ = std::max(priority_, other.priority_);
}

}  // namespace varnel
