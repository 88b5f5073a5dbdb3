/*
 * Keeps a session's style values in two places: activeValues_ holds those in force, and the
 * attributes hold those being edited. Loading fills the active values from the stored records,
 * brings the attributes into line and writes the values into a style sheet. Saving goes the other
 * way, from the attributes to the store and then to the active values. Both sides meet under the
 * attribute's name.
 */
#include "app/appearance/StyleController.h"

#include "app/appearance/StyleStringAttr.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "platform/base/Trace.h"

namespace varnel {
namespace {

constexpr std::size_t kMaxDefaultTextLength = 100;

// The cut to 100 characters comes before the trim, so the result can be shorter. The dictionary
// text is used only when the file cannot be read; an empty file gives an empty default.
std::string readDefaultText(std::string_view fileName) {
    auto const text = getFileContents(fmt::format("{}style/{}", kLibraryDir, fileName));
    return text ? std::string(trim(firstCharacters(*text, kMaxDefaultTextLength)))
                : I18N::getText(Text::TessarinVarnel);
}

/// Leaves no character that CSS gives a meaning to, so the value stays one word, or the inside of one string.
std::string escapeCss(std::string_view value) {
    std::string escaped;
    for (char const c : value) {
        auto const byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 on pass unchanged, which keeps UTF-8 characters whole. Others become a
        // hex escape, whose closing space keeps a following digit out of it: "#5" turns into "\23
        // 5".
        if (byte >= 0x80 || std::isalnum(byte))
            escaped += c;
        else
            escaped += fmt::format("\\{:x} ", byte);
    }
    return escaped;
}

}  // namespace

StyleController::StyleController() {
    initStyleAttrs();
    compareAndSetField();
}

StyleController::~StyleController() = default;

StyleController* StyleController::getActive() {
    VarnelApp* const app = VarnelApp::getActive();
    return app ? app->getStyleController() : nullptr;
}

void StyleController::initStyleAttrs() {
    auto const attribute = [](Text label, std::string_view name, std::string defaultValue) {
        return makeRef<StyleStringAttr>(label, std::string(name), std::move(defaultValue));
    };
    // The map key sets the order of the editors, while storage and style sheet go by the
    // attribute's own name. The two can differ, as with dis_foreground and dis_fg.
    attributes_ = {
        {"background", attribute(Text::MainBackground, "background", "eaebe1")},
        {"dis_foreground", attribute(Text::DisabledRowForeground, "dis_fg", "788180")},
        {"foreground", attribute(Text::MainForeground, "foreground", "788180")},
        {"logo", attribute(Text::Logo, "logo", "/vn/img/logo.gif")},
        {"text_logo", attribute(Text::LogoText, "text_logo", readDefaultText("logo-text.txt"))},
        {"window_title", attribute(Text::WindowTitle, kWindowTitleStyle, readDefaultText("window-title.txt"))},
    };
}

std::string StyleController::getActiveValue(std::string_view name) const {
    auto const entry = activeValues_.find(name);
    return entry != activeValues_.end() ? entry->second : std::string();
}

void StyleController::loadStyleById(std::uint32_t customerId, std::string_view styleSheetPath) {
    tdout("load style data by CID: {}", customerId);
    loadStyleData();
    // Resetting before the stored values are laid over keeps an attribute that has no stored value
    // from holding on to an earlier one.
    setDefault();
    compareAndSetField();
    applyStyle(styleSheetPath);
}

void StyleController::loadStyleData() {
    activeValues_.clear();
    for (auto const& stored : StyleHandler::getSingleton()->getRecords())
        activeValues_[stored->getName()] = stored->getValue();
}

void StyleController::setDefault() {
    for (auto const& [key, attribute] : attributes_)
        attribute->resetToDefault();
}

void StyleController::compareAndSetField() {
    for (auto const& [key, attribute] : attributes_) {
        // Fills gaps in both directions: with only foreground stored, that attribute takes the
        // stored value, and background enters the active values with its default eaebe1.
        auto const [entry, isNew] = activeValues_.try_emplace(attribute->getName(), attribute->getDefaultValue());
        if (!isNew)
            attribute->setValue(entry->second);
    }
}

std::string StyleController::saveStyleData() {
    // Collected apart, so that a failure leaves the active values as they were. Values saved
    // before the failing one remain stored. On success the swap also drops active values that
    // belong to no attribute.
    StringMap saved;
    for (auto const& [key, attribute] : attributes_) {
        std::string error = StyleHandler::getSingleton()->saveValue(attribute->getName(), attribute->getValue());
        if (!error.empty())
            return error;
        saved[attribute->getName()] = attribute->getValue();
    }
    activeValues_ = std::move(saved);
    return {};
}

void StyleController::applyStyle(std::string_view styleSheetPath) const {
    // The escaped values go into a map of their own, because getActiveValue gives out the plain
    // ones. A style sheet that cannot be read is applied as empty text.
    StringMap escaped;
    for (auto const& [name, value] : activeValues_)
        escaped[name] = escapeCss(value);
    Application::getActive()->setStyleSheet(replaceVals(getFileContents(styleSheetPath).value_or(""), escaped, '$'));
}

void StyleController::actionPerformed(ActionEvent const& event) {
    // A reset leaves the active values and the applied style sheet alone until the next save.
    if (event.command == kResetCommand)
        setDefault();
    else if (event.command == kSaveCommand && showOutcome(saveStyleData(), Text::StyleSaved))
        applyStyle(kMainStyleSheet);
}

}  // namespace varnel
