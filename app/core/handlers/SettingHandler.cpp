#include "app/core/handlers/SettingHandler.h"

#include "app/core/util/FileTools.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordValues.h"

namespace varnel {
namespace {

constexpr char const* kDefaultSignupSubject = "Account Info";

std::string defaultSignupBody() {
    return readPage("signup_email.html").value_or("");
}

}  // namespace

std::string SettingHandler::getDefaultLanguage() const {
    return getValue(setting::defaultLanguage);
}

std::string SettingHandler::setDefaultLanguage(std::string const& fileName) {
    return saveValue(setting::defaultLanguage, fileName);
}

std::uint32_t SettingHandler::getDefaultPageId() const {
    std::uint32_t pageId = 0;
    getValue(setting::defaultPage, pageId);
    return pageId;
}

std::string SettingHandler::setDefaultPageId(std::uint32_t pageId) {
    return saveValue(setting::defaultPage, pageId);
}

bool SettingHandler::isSetupPending() const {
    return getValue(setting::setupPending) == "1";
}

std::string SettingHandler::setSetupDone() {
    return isSetupPending() ? saveValue(setting::setupPending, "") : std::string();
}

std::string SettingHandler::getColumnOrdering() const {
    return getValue(setting::tableColumns);
}

std::string SettingHandler::setColumnOrdering(std::string const& text) {
    return saveValue(setting::tableColumns, text);
}

std::string SettingHandler::getSignupEmailSubj() const {
    std::string const subject = getValue(setting::signupSubject);
    return subject.empty() ? kDefaultSignupSubject : subject;
}

std::string SettingHandler::setSignupEmailSubj(std::string const& subject) {
    return saveValue(setting::signupSubject, subject == kDefaultSignupSubject ? std::string() : subject);
}

std::string SettingHandler::getSignupEmailBody() const {
    std::string const body = getValue(setting::signupBody);
    if (!body.empty())
        return body;
    std::string fallback = defaultSignupBody();
    tdout("using default: {}", fallback);
    return fallback;
}

std::string SettingHandler::setSignupEmailBody(std::string const& body) {
    return saveValue(setting::signupBody, body == defaultSignupBody() ? std::string() : body);
}

}  // namespace varnel
