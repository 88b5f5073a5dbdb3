#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/LayoutData.h"

namespace varnel {

class Application;
class HtmlWriter;

/// A node of the tree that the browser shows. A setter compares, then marks the component for redrawing.
///
/// Its element carries up to three CSS classes: the toolkit's for its kind, `getClass()`, and the style name.
class Component : public QelObject {
public:
    Component();
    Component(Component const&) = delete;
    ~Component() override;

    std::string_view getClass() const override { return "Component"; }

    /// Appends a child, or inserts it at `index`. One that already has a parent is moved; null is ignored.
    void add(Component* child);
    void add(Component* child, int index);

    /// Makes a child, appends it and returns it. It lives as long as it stays a child, unless the caller keeps it.
    template <typename T, typename... Args>
    T* addNew(Args&&... args) {
        auto const child = makeRef<T>(std::forward<Args>(args)...);
        add(child);
        return child;
    }

    void remove(Component* child);
    void removeAt(int index);
    void removeAll();
    void removeFromParent();

    std::vector<Reference<Component>> const& getChildren() const { return children_; }
    /// -1 for what is not a child.
    int indexOf(Component const* child) const;
    Component* getParent() const { return parent_; }

    /// The session in whose window the component stands; null while it is detached.
    virtual Application* getApplication() const;

    void setStyleName(std::string_view name);
    std::string const& getStyleName() const { return styleName_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// Disabling a container disables all that it holds.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Also the accessible name of a button without text, or of an input that no label stands before.
    void setToolTipText(std::string text);

    void setLayoutData(LayoutData data);
    LayoutData const& getLayoutData() const { return layoutData_; }

    /// Checks every visible, enabled input in and below this component. The bad ones are marked and brought into view,
    /// and the first gets the focus. A form sends nothing unless this holds.
    [[nodiscard]] bool validate();

protected:
    /// Writes the component's one element.
    virtual void draw(HtmlWriter& html) = 0;
    void markDirty();

private:
    Component* parent_ = nullptr;
    std::vector<Reference<Component>> children_;
    std::string styleName_;
    LayoutData layoutData_;
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace varnel
