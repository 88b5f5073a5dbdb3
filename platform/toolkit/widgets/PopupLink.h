#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

/// A link that opens in a browser window of its own.
class PopupLink : public Component {
public:
    PopupLink(std::string text, std::string url, std::string features);

    std::string_view getClass() const override { return "PopupLink"; }

protected:
    void draw(HtmlWriter& html) override;

private:
    std::string text_;
    std::string url_;
    std::string features_;
};

}  // namespace varnel
