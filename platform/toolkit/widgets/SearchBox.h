#pragma once

#include <string>

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {

/// A text and a button. Enter or the button is an action whose source is the box.
class SearchBox : public Row, public ActionListenerSupport {
public:
    SearchBox(std::string text, std::string caption);

    std::string_view getClass() const override { return "SearchBox"; }
    std::string const& getText() const;

protected:
    void draw(HtmlWriter& html) override;

private:
    Reference<TextField> field_;
};

}  // namespace varnel
