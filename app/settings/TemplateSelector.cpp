#include "app/settings/TemplateSelector.h"

#include <algorithm>

#include "app/core/handlers/TemplateHandler.h"
#include "app/records/settings/Template.h"

namespace varnel {

TemplateSelector::TemplateSelector() {
    load({});
    TemplateHandler::getSingleton()->addObjChangeListener(this);
}

Template& TemplateSelector::getSelectedTemplate() const {
    return *static_cast<Template*>(getSelectedItem());
}

void TemplateSelector::load(std::string const& nameToSelect) {
    auto const templates = TemplateHandler::getSingleton()->getAllAndDefault();
    auto const found = std::ranges::find(templates, nameToSelect, &Template::getName);
    setModel(makeRef<DefaultListModel>(templates));
    setSelectedIndex(found == templates.end() ? 0 : static_cast<int>(found - templates.begin()));
}

void TemplateSelector::reloadItems() {
    Reference<Template> const selected = &getSelectedTemplate();
    load(selected->getName());
    if (getSelectedTemplate().getName() != selected->getName()) {
        selected->setId(kNoId);
        addItem(selected);
    }
    fireStateChanged(this);
}

void TemplateSelector::dropRemovedItems() {
    load(std::string(getSelectedTemplate().getName()));
}

void TemplateSelector::addItem(Template* item) {
    static_cast<DefaultListModel&>(getModel()).add(item);
    setSelectedIndex(getModel().size() - 1);
}

void TemplateSelector::objsAdded(ObjChangeEvent const& event) {
    reloadItems();
    if (!event.isOwn() || event.ids.empty())
        return;
    if (int const index = getModel().indexOfIntId(*event.ids.begin()); index >= 0)
        setSelectedIndex(index);
}

void TemplateSelector::objsRemoved(ObjChangeEvent const& event) {
    if (event.isOwn())
        dropRemovedItems();
    else
        reloadItems();
}

}  // namespace varnel
