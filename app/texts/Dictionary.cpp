#include "app/texts/Dictionary.h"

#include <iterator>
#include <map>
#include <utility>

namespace varnel {
namespace {

constexpr std::pair<std::string_view, std::int32_t> kEntries[] = {
#define VARNEL_TEXT(id, name, key) {key, id},
#include "app/texts/Texts.def"
#undef VARNEL_TEXT
};
static_assert(std::size(kEntries) == kTextCount);

std::map<std::string_view, std::int32_t>& idsByKey() {
    static std::map<std::string_view, std::int32_t> ids;
    return ids;
}

}  // namespace

void initI18nDic() {
    if (idsByKey().empty())
        idsByKey().insert(std::begin(kEntries), std::end(kEntries));
}

std::int32_t getDicIndex(std::string_view key) {
    auto const entry = idsByKey().find(key);
    return entry == idsByKey().end() ? -1 : entry->second;
}

}  // namespace varnel
