#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel::test {

/// Markup that the corpus sends, and that no page may hold unescaped.
inline constexpr std::string_view kInjectedTag = "<injected";

/// What each fuzz target defines: it gives one input to the system and checks what must hold for every input. A failed
/// expectation ends the process, like a crash. No input may depend on those before it.
void fuzz(std::string_view input);

/// Maps any text onto one of `count` choices, the same in every build.
std::size_t pick(std::string_view text, std::size_t count);

}  // namespace varnel::test

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);
