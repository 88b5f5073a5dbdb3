#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/Reference.h"
#include "platform/base/Strings.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class StyleStringAttr;

inline constexpr std::string_view kLoginStyleSheet = "/orza/lib/varnel/style/loginform.stylesheet";
inline constexpr std::string_view kMainStyleSheet = "/orza/lib/varnel/style/vnt.stylesheet";

/// The name of the style value that heads the browser's window.
inline constexpr std::string_view kWindowTitleStyle = "window_title";

/// A session's appearance: its customer's colours, logo and titles, and the style sheet that they are filled into.
class StyleController : public QelObject, public ActionListener {
public:
    using AttributeMap = std::map<std::string, Reference<StyleStringAttr>>;

    /// Stores all values and applies them.
    static constexpr char const* kSaveCommand = "saveStyle";
    /// Puts the defaults into the editors, and stores nothing.
    static constexpr char const* kResetCommand = "resetStyle";

    StyleController();
    ~StyleController() override;

    std::string_view getClass() const override { return "StyleController"; }

    /// Null outside a session.
    static StyleController* getActive();

    /// The values that can be edited, in the order of their editors.
    AttributeMap const& getAttributes() const { return attributes_; }
    /// The value in force; empty for an unknown name.
    std::string getActiveValue(std::string_view name) const;

    /// Reads the values of the session's customer, and applies the style sheet at that device path with them.
    void loadStyleById(std::uint32_t customerId, std::string_view styleSheetPath);

    void actionPerformed(ActionEvent const& event) override;

private:
    void initStyleAttrs();
    void loadStyleData();
    void setDefault();
    void compareAndSetField();
    /// Stops at the first value that cannot be stored, and gives the reason.
    std::string saveStyleData();
    void applyStyle(std::string_view styleSheetPath) const;

    AttributeMap attributes_;
    StringMap activeValues_;
};

}  // namespace varnel
