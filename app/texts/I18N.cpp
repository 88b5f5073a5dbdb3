#include "app/texts/I18N.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/core/session/VarnelApp.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/base/Trace.h"

namespace varnel {
namespace {

constexpr std::string_view kPadding = " \t\r\n\"";
constexpr std::string_view kLineFeedEscape = "\\n";
constexpr std::string_view kUnreadable = "Unable to open dictionary file";

std::map<std::string, std::vector<std::string>>& wordsByFileName() {
    static std::map<std::string, std::vector<std::string>> cache;
    return cache;
}

/// A built-in file goes before an installed one of the same name.
std::string languagePath(std::string const& fileName) {
    std::string const builtIn = std::string(kLibraryDir) + "lng/" + fileName;
    return fileExists(builtIn) ? builtIn : std::string(kPackageDir) + fileName;
}

I18N* defaultTranslator() {
    static I18N translator;
    return &translator;
}

}  // namespace

I18N::I18N() {
    initI18nDic();
    setLanguage(kDefaultLanguageFile);
}

I18N* I18N::getActive() {
    VarnelApp const* const app = VarnelApp::getActive();
    return app ? app->getI18N() : defaultTranslator();
}

std::string I18N::getHeading(Text id) {
    std::string text = getText(id);
    if (!text.empty())
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

std::string const& I18N::getWordById(Text id) const {
    static std::string const none;
    auto const index = static_cast<std::size_t>(id);
    return index < words_->size() ? (*words_)[index] : none;
}

void I18N::setLanguage(std::string_view fileName) {
    tdout("Language set: {}", fileName);
    fileName_ = isBareName(fileName) ? fileName : kDefaultLanguageFile;
    auto const [entry, isNew] = wordsByFileName().try_emplace(fileName_, kTextCount);
    words_ = &entry->second;
    if (!isNew)
        return tdout("Language loaded = {}", fileName_);

    tdout("Language file not loaded. need load lng file");
    *words_ = wordsByFileName()[std::string(kDefaultLanguageFile)];
    std::string const path = languagePath(fileName_);
    tdout("fileNamePath: {}", path);
    loadGlobalLanguage(path);
}

std::string I18N::getLanguageTag() const {
    constexpr std::string_view kEnglish = "en";
    constexpr std::size_t kShortest = 2, kLongest = 3;
    std::string_view const name = fileName_;
    std::string_view const code = name.substr(0, name.find_first_of("_."));
    bool const isCode = code.size() >= kShortest && code.size() <= kLongest &&
                        std::ranges::all_of(code, [](unsigned char c) { return std::isalpha(c) != 0; });
    return isCode ? str2lower(code) : std::string(kEnglish);
}

void I18N::getAvailableLanguage(std::vector<Reference<I18Nlng>>& languages) {
    tdout("I18N::getAvailableLanguage()");
    std::vector<std::string> const fileNames = getDirList(kPackageDir, R"(^.*\.lng$)");
    tdout("lng files count : {}", fileNames.size());
    for (std::string const& fileName : fileNames) {
        if (std::string name = getLanguageName(std::string(kPackageDir) + fileName); !name.empty())
            languages.push_back(makeRef<I18Nlng>(fileName, std::move(name)));
    }
    languages.push_back(makeRef<I18Nlng>(std::string(kDefaultLanguageFile), "English"));
}

void I18N::loadGlobalLanguage(std::string_view path) {
    tdout("Language file: {}", path);
    auto const contents = getFileContents(path);
    if (!contents) {
        tdout("{}", kUnreadable);
        return;
    }

    std::string_view key;
    for (std::string_view const line : split(*contents, '\n')) {
        if (key.empty()) {
            readParam(line, "msgid ", key);
        } else if (std::string_view text; readParam(line, "msgstr ", text)) {
            if (!text.empty())
                loadData(key, text);
            key = {};
        }
    }
}

void I18N::loadData(std::string_view key, std::string_view text) {
    if (std::int32_t const id = getDicIndex(key); id >= 0)
        (*words_)[static_cast<std::size_t>(id)] = text;
    else
        tdout("invalid word: {}", key);
}

bool I18N::readParam(std::string_view line, std::string_view prefix, std::string_view& value) {
    if (!line.starts_with(prefix))
        return false;
    // One character, an opening quote or a blank, stands between the prefix and the value.
    value = trim(line.substr(std::min(prefix.size() + 1, line.size())), kPadding);
    return true;
}

std::string I18N::getLanguageName(std::string_view path) {
    tdout("I18N::getLanguageName() {}", path);
    auto const contents = getFileContents(path);
    if (!contents)
        return std::string(kUnreadable);

    for (std::string_view const line : split(*contents, '\n')) {
        if (std::string_view name; readParam(trim(line, kPadding), "X-Poedit-Language:", name)) {
            if (name.ends_with(kLineFeedEscape))
                name.remove_suffix(kLineFeedEscape.size());
            return std::string(name);
        }
    }
    return {};
}

}  // namespace varnel
