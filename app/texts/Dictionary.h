#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel {

/// Every text that a user can see. `I18N::getText` gives its wording.
enum class Text : std::uint32_t {
#define VARNEL_TEXT(id, name, key) name = id,
#include "app/texts/Texts.def"
#undef VARNEL_TEXT
};

inline constexpr std::size_t kTextCount = 468;

/// Prepares `getDicIndex`. Calling it again changes nothing.
void initI18nDic();

/// The id of a language file's key, or -1 when it is not exactly a key.
std::int32_t getDicIndex(std::string_view key);

}  // namespace varnel
