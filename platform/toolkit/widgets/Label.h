#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

enum class Font { Plain, Bold };

/// Plain text. It names the input that follows it in its container.
class Label : public Component {
public:
    enum class Role { Text, Heading, Status, Alert };

    explicit Label(std::string text = {}) : text_(std::move(text)) {}
    Label(std::string text, std::string_view styleName);

    std::string_view getClass() const override { return "Label"; }

    void setText(std::string text);
    std::string const& getText() const { return text_; }
    void setFont(Font font);
    /// What the text is to a screen reader.
    void setRole(Role role);

protected:
    void draw(HtmlWriter& html) override;

private:
    std::string text_;
    Font font_ = Font::Plain;
    Role role_ = Role::Text;
};

/// A caption or a read-only value; the toolkit draws both kinds of label alike.
using SimpleLabel = Label;

}  // namespace varnel
