#pragma once

#include "app/core/handlers/NameValueObjHandler.h"
#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Setting;
class StyleObj;

/// The customer's settings. A setter gives the reason for a failure.
class SettingHandler : public RecordHandler<SettingHandler, Setting, handler::settings, NameValueObjHandler> {
public:
    std::string_view getClass() const override { return "SettingHandler"; }

    /// The name of a language file.
    std::string getDefaultLanguage() const;
    [[nodiscard]] std::string setDefaultLanguage(std::string const& fileName);

    /// 0 when none is chosen.
    std::uint32_t getDefaultPageId() const;
    [[nodiscard]] std::string setDefaultPageId(std::uint32_t pageId);

    /// Whether the system was started with a password for its first customer, and the setup is not done since.
    bool isSetupPending() const;
    [[nodiscard]] std::string setSetupDone();

    std::string getColumnOrdering() const;
    [[nodiscard]] std::string setColumnOrdering(std::string const& text);

    // A text that equals its default is stored as the empty text, and so follows a later change of the default.
    std::string getSignupEmailSubj() const;
    [[nodiscard]] std::string setSignupEmailSubj(std::string const& subject);
    std::string getSignupEmailBody() const;
    [[nodiscard]] std::string setSignupEmailBody(std::string const& body);
};

class StyleHandler : public RecordHandler<StyleHandler, StyleObj, handler::styles, NameValueObjHandler> {
public:
    std::string_view getClass() const override { return "StyleHandler"; }
};

}  // namespace varnel
