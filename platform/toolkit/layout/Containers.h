#pragma once

#include "platform/toolkit/core/Component.h"

namespace varnel {

/// Its children from top to bottom.
class Column : public Component {
public:
    std::string_view getClass() const override { return "Column"; }

protected:
    void draw(HtmlWriter& html) override;
};

/// Its children side by side; on a narrow screen they wrap.
class Row : public Component {
public:
    std::string_view getClass() const override { return "Row"; }

protected:
    void draw(HtmlWriter& html) override;
};

/// Its children in rows of up to four columns. A child with `GridLayoutData` takes several.
class Grid : public Component {
public:
    explicit Grid(int columns) : columns_(columns) {}

    std::string_view getClass() const override { return "Grid"; }

protected:
    void draw(HtmlWriter& html) override;

private:
    int columns_;
};

/// A page's navigation, the first child, beside its main content, the second. On a narrow screen it is above it.
class SplitPane : public Component {
public:
    std::string_view getClass() const override { return "SplitPane"; }

protected:
    void draw(HtmlWriter& html) override;
};

/// All that a browser window shows: a page, and the window panes that float above it.
class ContentPane : public Component {
public:
    std::string_view getClass() const override { return "ContentPane"; }

protected:
    void draw(HtmlWriter& html) override;
};

}  // namespace varnel
