#pragma once

#include <string>

#include "app/records/settings/NameValueObj.h"
#include "app/texts/Dictionary.h"
#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {

/// One style value with its editor. An editor that the user empties falls back to the default.
class StyleStringAttr : public StyleObj, public ChangeListener {
public:
    StyleStringAttr(Text label, std::string name, std::string defaultValue);

    std::string_view getClass() const override { return "StyleStringAttr"; }

    /// In the session's language.
    std::string const& getLabel() const;
    std::string const& getDefaultValue() const { return defaultValue_; }
    void resetToDefault();

    /// A new editor, which takes the place of an earlier one.
    Reference<TextField> createComponent();
    void stateChanged(ChangeEvent const& event) override;

private:
    void updateComponent();
    void fromComponent();

    Text label_;
    std::string defaultValue_;
    WeakReference<TextField> editor_;
};

}  // namespace varnel
