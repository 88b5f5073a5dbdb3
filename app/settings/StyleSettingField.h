#pragma once

#include "app/settings/SettingsForm.h"

namespace varnel {

/// Lays out the editors of the session's style controller, which keeps, stores and resets the values.
class StyleSettingField : public SettingsForm {
public:
    StyleSettingField();

    std::string_view getClass() const override { return "StyleSettingField"; }

private:
    Button* addCommand(Text caption, std::string command);
};

}  // namespace varnel
