#include "platform/toolkit/core/Component.h"

#include <algorithm>

#include "platform/base/Strings.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {
namespace {

std::uint64_t lastComponentId = 0;
std::uint64_t lastRevision = 0;

}  // namespace

Component::Component() : componentId_(++lastComponentId), placedAt_(++lastRevision) {}

Component::~Component() {
    for (auto const& child : children_)
        child->parent_ = nullptr;
}

void Component::add(Component* child) {
    add(child, -1);
}

void Component::add(Component* child, int index) {
    if (!child)
        return;
    Reference<Component> const held = child;
    child->removeFromParent();

    bool const isInside = index >= 0 && index < std::ssize(children_);
    children_.insert(isInside ? children_.begin() + index : children_.end(), held);
    child->parent_ = this;
    child->markAllDirty();
    markDirty();
}

void Component::remove(Component* child) {
    removeAt(indexOf(child));
}

void Component::removeAt(int index) {
    if (index < 0 || index >= std::ssize(children_))
        return;
    // Held to the end: its destructor must find this component in order.
    Reference<Component> const child = children_[index];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markDirty();
}

void Component::removeAll() {
    while (!children_.empty())
        removeAt(static_cast<int>(children_.size()) - 1);
}

void Component::removeFromParent() {
    if (parent_)
        parent_->remove(this);
}

int Component::indexOf(Component const* child) const {
    auto const position = std::find(children_.begin(), children_.end(), child);
    return position == children_.end() ? -1 : static_cast<int>(position - children_.begin());
}

Application* Component::getApplication() const {
    return parent_ ? parent_->getApplication() : nullptr;
}

void Component::setStyleName(std::string_view name) {
    updateProperty(styleName_, std::string(name));
}

void Component::setVisible(bool visible) {
    if (std::exchange(visible_, visible) == visible)
        return;
    markAllDirty();
    if (parent_)
        parent_->markDirty();
}

void Component::setEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled)
        markAllDirty();
}

bool Component::isEnabledInTree() const {
    return enabled_ && (!parent_ || parent_->isEnabledInTree());
}

void Component::setToolTipText(std::string text) {
    updateProperty(toolTipText_, std::move(text));
}

void Component::setLayoutData(LayoutData data) {
    layoutData_ = std::move(data);
    markDirty();
    if (parent_)
        parent_->markDirty();
}

bool Component::validate() {
    std::vector<Component*> bad;
    collectBadInputs(bad);
    // Backwards, so that the first one's tab stays in front.
    for (auto input = bad.rbegin(); input != bad.rend(); ++input)
        (*input)->bringIntoView();
    return bad.empty();
}

void Component::collectBadInputs(std::vector<Component*>& bad) {
    if (!visible_ || !enabled_)
        return;
    if (!checkOwnInput())
        bad.push_back(this);
    for (auto const& child : children_)
        child->collectBadInputs(bad);
}

void Component::bringIntoView() {
    for (Component* step = this; step->parent_; step = step->parent_)
        step->parent_->revealChild(*step);
    if (Application* application = getApplication())
        application->setFocusedComponent(this);
}

std::uint64_t Component::currentRevision() {
    return lastRevision;
}

void Component::markDirty() {
    changedAt_ = ++lastRevision;
    for (Component* step = this; step; step = step->parent_)
        step->changedBelowAt_ = changedAt_;
}

void Component::markAllDirty() {
    markDirty();
    placedAt_ = changedAt_;
}

void Component::drawChanges(HtmlWriter& html) {
    std::uint64_t const known = html.getMode().knownRevision;
    if (std::max(changedAt_, placedAt_) > known) {
        drawOrKeep(html);
    } else if (changedBelowAt_ > known) {
        for (auto const& child : getShownChildren())
            child->drawChanges(html);
    }
}

void Component::drawOrKeep(HtmlWriter& html) {
    HtmlWriter::Mode const outer = html.getMode();
    if (std::max(changedBelowAt_, placedAt_) <= outer.knownRevision) {
        html.open("i").attribute("id", getElementId()).flag("data-keep").close("i");
        return;
    }
    if (placedAt_ > outer.knownRevision)
        html.setMode({.knownRevision = 0, .displayOnly = outer.displayOnly});
    draw(html);
    html.setMode(outer);
}

void Component::drawChildren(HtmlWriter& html) {
    for (auto const& child : getShownChildren())
        child->drawOrKeep(html);
}

std::vector<Reference<Component>> Component::getShownChildren() const {
    std::vector<Reference<Component>> shown;
    std::ranges::copy_if(children_, std::back_inserter(shown), &Component::isVisible);
    return shown;
}

std::string Component::getElementId() const {
    return 'c' + std::to_string(componentId_);
}

std::string Component::getPartId(std::string_view part) const {
    return 'p' + std::to_string(componentId_) + '-' + std::string(part);
}

HtmlWriter& Component::openElement(HtmlWriter& html, std::string_view tag, std::string_view kind) const {
    std::string classes(kind);
    appendJoined(classes, " ", getClass());
    if (styleName_ != getClass())
        appendJoined(classes, " ", styleName_);
    if (auto const* cell = std::get_if<GridLayoutData>(&layoutData_); cell && cell->columnSpan > 1)
        classes += " span-" + std::to_string(cell->columnSpan);

    html.open(tag);
    if (!html.getMode().displayOnly)
        html.attribute("id", getElementId());
    return html.attribute("class", classes).optionalAttribute("title", toolTipText_);
}

void Component::drawContainer(HtmlWriter& html, std::string_view kind) {
    openElement(html, "div", kind);
    drawChildren(html);
    html.close("div");
}

}  // namespace varnel
