/*
 * Checks the translation tables: looking up keys, reading language files, falling back to English
 * and listing the installed languages. The fixture points the assets at an empty temporary
 * directory, into which a test writes its language files before a translator loads them.
 */
#include <gmock/gmock.h>

#include "app/texts/I18N.h"
#include "tests/support/Assets.h"
#include "tests/support/TempDir.h"

namespace varnel {
namespace {

// Files are cached by name for the life of the process, so each test uses names of its own.
class I18NTest : public testing::Test {
protected:
    I18NTest() { test::useAssets(packages_.path()); }

    test::TempDir packages_;
};

TEST_F(I18NTest, OnlyWholeExactKeysHaveAnId) {
    initI18nDic();
    // A lookup needs the complete key in its exact case. "add n" is only the start of "add new",
    // so it gives -1, as do a trailing space and an empty text.
    std::pair<char const*, int> const cases[] = {{"104bit wep", 0}, {"add new", 29}, {"add", 32},  {"wireless", 467},
                                                 {"", -1},          {"Add", -1},     {"add ", -1}, {"add n", -1}};
    for (auto const& [key, id] : cases)
        EXPECT_EQ(getDicIndex(key), id) << key;
}

TEST_F(I18NTest, EnglishHasEveryText) {
    for (std::uint32_t id = 0; id < kTextCount; ++id)
        EXPECT_NE(I18N::getText(Text{id}), "") << id;
    EXPECT_EQ(I18N::getText(Text::OperationFailed), "Operation failed");
    // One past the last text is answered with an empty string.
    EXPECT_EQ(I18N::getText(Text{kTextCount}), "");
}

TEST_F(I18NTest, ATranslationFallsBackToEnglishEntryByEntry) {
    // The entries cover line ends of both kinds, a comment within an entry, an empty translation,
    // an unknown key, an indented msgid and a msgid without text. Where two keys precede one
    // translation, the first gets it: "close" is translated and "cancel" stays English. The last
    // line has no newline.
    packages_.write("partial.lng",
                    "msgid \"\"\nmsgstr \"\"\n"
                    "msgid \"users\"\r\n# a comment\r\nmsgstr \"Benutzer\"\r\n"
                    "msgid \"save\"\nmsgstr \"\"\n"
                    "msgid \"no such key\"\nmsgstr \"Nichts\"\n"
                    " msgid \"city\"\nmsgstr \"Stadt\"\n"
                    "msgid \nmsgid \"close\"\nmsgid \"cancel\"\nmsgstr \"Zu\\n\"");
    I18N german;
    german.setLanguage("partial.lng");

    EXPECT_EQ(german.getWordById(Text::Users), "Benutzer");
    EXPECT_EQ(german.getWordById(Text::Save), "Save");
    EXPECT_EQ(german.getWordById(Text::City), "City");
    // The escape sequence is not decoded: the backslash and the letter remain two characters.
    EXPECT_EQ(german.getWordById(Text::Close), "Zu\\n");
    EXPECT_EQ(german.getWordById(Text::Cancel), "Cancel");
    // The loaded language belongs to its own translator; a new one still speaks English.
    EXPECT_EQ(I18N().getWordById(Text::Users), "Users");
}

TEST_F(I18NTest, APathOrAMissingFileGivesEnglish) {
    // The file really exists in the subdirectory, so it is the path in the name that gets it
    // rejected.
    packages_.write("below/fr.lng", "msgid \"users\"\nmsgstr \"Utilisateurs\"\n");
    // A missing file keeps its name as the loaded language, although its texts are English.
    std::pair<char const*, std::string_view> const cases[] = {
        {"", kDefaultLanguageFile}, {"below/fr.lng", kDefaultLanguageFile}, {"missing.lng", "missing.lng"}};
    for (auto const& [name, loaded] : cases) {
        I18N translator;
        translator.setLanguage(name);
        EXPECT_EQ(translator.getLoadedLanguage(), loaded);
        EXPECT_EQ(translator.getWordById(Text::Users), "Users") << name;
    }
}

TEST_F(I18NTest, TheLanguageCodeIsTakenFromTheFilesName) {
    // None of these files exists, so the name alone decides. Two or three letters before the
    // underscore or dot form the code, in lower case; one letter, six letters or a digit give
    // "en".
    std::pair<char const*, char const*> const cases[] = {
        {"", "en"},           {"de_DE.lng", "de"}, {"PT.lng", "pt"},   {"fil_PH.lng", "fil"},
        {"german.lng", "en"}, {"d.lng", "en"},     {"d3_X.lng", "en"},
    };
    for (auto const& [name, tag] : cases) {
        I18N translator;
        translator.setLanguage(name);
        EXPECT_EQ(translator.getLanguageTag(), tag) << name;
    }
}

TEST_F(I18NTest, ListsTheFilesThatNameTheirLanguageAndThenEnglish) {
    // The language line counts with or without quotes, and the escaped line end is not part of the
    // name. A file without that line or with another ending is left out.
    packages_.write("es.lng", "\"X-Poedit-Language: Spanish\\n\"\r\n");
    packages_.write("it.lng", "X-Poedit-Language: Italian\n");
    packages_.write("nameless.lng", "msgid \"users\"\n");
    packages_.write("pl.lng.txt", "X-Poedit-Language: Polish\n");

    std::vector<Reference<I18Nlng>> languages;
    I18N::getAvailableLanguage(languages);
    std::vector<std::string> listed;
    listed.reserve(languages.size());
    for (auto const& language : languages)
        listed.push_back(language->getFileName() + ' ' + language->toString());
    // English closes the list although the directory holds no file for it.
    EXPECT_THAT(listed, testing::ElementsAre("es.lng Spanish", "it.lng Italian", "en_EN_def.lng English"));
}

}  // namespace
}  // namespace varnel
