/*
 * Builds tar archives in memory: the strings from tarMember, joined together and followed by
 * kTarEnd, the two zero blocks that end a tar file, form an archive.
 */
#pragma once

#include <fmt/core.h>

#include <numeric>
#include <string>
#include <string_view>

// Tar files put together by hand, so that they can hold what no writer of ours would put in.

namespace varnel::test {

inline constexpr std::size_t kTarBlock = 512;
inline constexpr char kTarFile = '0', kTarHardLink = '1', kTarSymbolicLink = '2', kTarDirectory = '5';
inline std::string const kTarEnd(2 * kTarBlock, '\0');

inline std::string tarMember(std::string_view name, std::string_view contents, char type = kTarFile,
                             std::string_view linkTarget = {}) {
    // Throws std::length_error when text is longer than size, because the unsigned difference
    // wraps round to a huge count.
    auto const padded = [](std::string_view text, std::size_t size) {
        return std::string(text).append(size - text.size(), '\0');
    };
    std::string const beforeSum = padded(name, 100) + padded("0000600", 8) + padded("0", 8) + padded("0", 8) +
                                  padded(fmt::format("{:011o}", contents.size()), 12) + padded("0", 12);
    std::string const afterSum = type + padded(linkTarget, 100) + padded("ustar", 6) + "00";
    // The checksum is taken with its own eight bytes read as spaces; the zeros added later to fill
    // the block do not change it.
    std::string const summed = beforeSum + std::string(8, ' ') + afterSum;
    std::string const sum = padded(fmt::format("{:06o}", std::accumulate(summed.begin(), summed.end(), 0)), 8);
    return padded(beforeSum + sum + afterSum, kTarBlock) +
           padded(contents, (contents.size() + kTarBlock - 1) / kTarBlock * kTarBlock);
}

}  // namespace varnel::test
