#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/LayoutData.h"
#include "platform/toolkit/core/UserEvent.h"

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
    /// Whether it and all above it are enabled.
    bool isEnabledInTree() const;
    /// Also the accessible name of a button without text, or of an input that no label stands before.
    void setToolTipText(std::string text);
    std::string const& getToolTipText() const { return toolTipText_; }

    void setLayoutData(LayoutData data);
    LayoutData const& getLayoutData() const { return layoutData_; }

    /// Checks every visible, enabled input in and below this component. The bad ones are marked and brought into view,
    /// and the first gets the focus. A form sends nothing unless this holds.
    [[nodiscard]] bool validate();

    // What follows is for the toolkit's own drawing. Every change takes the next number of one sequence, its revision,
    // and a browser quotes the revision up to which it has drawn.

    static std::uint64_t currentRevision();
    /// Writes those components in and below this one that the browser must draw again.
    void drawChanges(HtmlWriter& html);
    /// Writes the component, or only a stub when the browser has it as it is.
    void drawOrKeep(HtmlWriter& html);

    /// The children that are on the page.
    virtual std::vector<Reference<Component>> getShownChildren() const;
    /// Whether it shuts out all that came before it on the page.
    virtual bool isModal() const { return false; }

    /// The id of its element, which no other component ever has.
    std::string getElementId() const;
    /// An id for an element within.
    std::string getPartId(std::string_view part) const;

protected:
    /// Writes the component's one element.
    virtual void draw(HtmlWriter& html) = 0;
    /// Take an event that has passed the gate, and return false for one that the component did not offer. An input is
    /// a new value that the browser already shows; an action is a click or Enter.
    virtual bool takeInput(UserEvent const&) { return false; }
    virtual bool takeAction(UserEvent const&) { return false; }
    /// For `validate`: marks the component when what it holds is wrong, and then returns false.
    virtual bool checkOwnInput() { return true; }
    /// Does what it takes for the user to see this child.
    virtual void revealChild(Component&) {}

    void markDirty();
    template <typename T>
    void updateProperty(T& property, T value) {
        if (property == value)
            return;
        property = std::move(value);
        markDirty();
    }
    /// Opens the tabs and groups around the component and gives it the focus.
    void bringIntoView();

    /// Begins the component's element, with its id, classes and tool tip. `kind` is the toolkit's class for it.
    HtmlWriter& openElement(HtmlWriter& html, std::string_view tag, std::string_view kind) const;
    void drawChildren(HtmlWriter& html);
    /// Draws the component as a plain box around its children.
    void drawContainer(HtmlWriter& html, std::string_view kind);

private:
    friend class EventGate;

    /// The browser has nothing of this component that it could keep.
    void markAllDirty();
    void collectBadInputs(std::vector<Component*>& bad);

    std::uint64_t componentId_;
    std::uint64_t placedAt_;
    std::uint64_t changedAt_ = 0;
    std::uint64_t changedBelowAt_ = 0;  ///< The latest change in or below the component.
    Component* parent_ = nullptr;
    std::vector<Reference<Component>> children_;
    std::string styleName_;
    std::string toolTipText_;
    LayoutData layoutData_;
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace varnel
