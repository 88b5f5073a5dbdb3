#pragma once

#include <string>

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/WindowPane.h"

namespace varnel {

class Label;
class TextField;

/// Where administrators and subscribers log in. The button and Enter in either field do the same.
class LoginForm : public WindowPane, public ActionListener {
public:
    LoginForm();

    std::string_view getClass() const override { return "LoginForm"; }

    void actionPerformed(ActionEvent const& event) override;
    /// Shows why the login was refused, and leaves what was typed.
    void showError(std::string const& text);

private:
    TextField* login_;
    TextField* password_;
    Label* error_;
};

}  // namespace varnel
