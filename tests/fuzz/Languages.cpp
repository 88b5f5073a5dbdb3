// An installed language file: it is listed, and its texts take the place of the English ones.

#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "tests/fuzz/Target.h"
#include "tests/support/Assets.h"
#include "tests/support/TempDir.h"

namespace varnel::test {

void fuzz(std::string_view input) {
    constexpr std::string_view kFileName = "any.lng";
    static TempDir const packages;
    useAssets(packages.path());
    packages.write(kFileName, input);

    std::vector<Reference<I18Nlng>> languages;
    I18N::getAvailableLanguage(languages);
    EXPECT_EQ(languages.back()->getFileName(), kDefaultLanguageFile);
    EXPECT_NE(languages.front()->toString(), "");

    I18N translator;
    translator.setLanguage(kFileName);
    translator.loadGlobalLanguage(std::string(kPackageDir).append(kFileName));
    for (std::uint32_t id = 0; id < kTextCount; ++id)
        ASSERT_FALSE(translator.getWordById(Text{id}).empty()) << id;
}

}  // namespace varnel::test
