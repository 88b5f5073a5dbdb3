#pragma once

#include "platform/toolkit/core/Component.h"

namespace varnel {

class ProgressBar : public Component {
public:
    std::string_view getClass() const override { return "ProgressBar"; }

    void setValue(int percent);
    int getValue() const { return percent_; }

protected:
    void draw(HtmlWriter& html) override;

private:
    int percent_ = 0;
};

}  // namespace varnel
