#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/texts/Dictionary.h"
#include "app/texts/I18Nlng.h"
#include "platform/base/Reference.h"

namespace varnel {

/// The English texts, which also stand in for whatever a translation leaves out.
inline constexpr std::string_view kDefaultLanguageFile = "en_EN_def.lng";

/// A translator: the texts of one language file, which is gettext's PO format with one line to a string.
///
/// A file is read once in the life of the process, so a text that was handed out stays valid for good.
class I18N : public QelObject {
public:
    /// Starts in English.
    I18N();

    std::string_view getClass() const override { return "I18N"; }

    /// The translator of the session being served, or an English one outside a session. Never null.
    static I18N* getActive();
    static std::string const& getText(Text id) { return getActive()->getWordById(id); }

    /// For a word that also stands inside sentences, and so is written small: the same with a capital.
    static std::string getHeading(Text id);

    /// Empty for an id that is not in the dictionary.
    std::string const& getWordById(Text id) const;

    /// Selects a built-in or installed file by its bare name; an empty name or a path selects English. A file that
    /// cannot be read gives the English texts.
    void setLanguage(std::string_view fileName);
    std::string const& getLoadedLanguage() const { return fileName_; }
    /// The language code that begins the file's name, as "de" in de_DE.lng, for a page's lang attribute. English when
    /// the name begins with none.
    std::string getLanguageTag() const;

    /// Appends the installed languages, then English.
    static void getAvailableLanguage(std::vector<Reference<I18Nlng>>& languages);

    /// Reads a file over the texts of the selected language, for all its translators.
    void loadGlobalLanguage(std::string_view path);

private:
    void loadData(std::string_view key, std::string_view text);
    /// Takes the value of a line that begins with `prefix`; false for any other line.
    static bool readParam(std::string_view line, std::string_view prefix, std::string_view& value);
    /// Empty when the file names no language.
    static std::string getLanguageName(std::string_view path);

    std::string fileName_;
    std::vector<std::string>* words_ = nullptr;  ///< By id; shared by all translators of this file.
};

}  // namespace varnel
