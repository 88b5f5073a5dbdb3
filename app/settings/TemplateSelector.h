#pragma once

#include "app/core/events/ObjChangeListener.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

class Template;

/// A drop-down of the stored and the built-in templates, which follows their changes. One is always selected.
///
/// The selection keeps to its template's name, since a built-in one has an id only while it is stored. Only this
/// session moves it: a selected template that another removes stays listed, as one that is not stored.
class TemplateSelector : public SelectField, public ObjChangeListener, public ChangeListenerSupport {
public:
    TemplateSelector();

    std::string_view getClass() const override { return "TemplateSelector"; }

    Template& getSelectedTemplate() const;

    /// Reads the list anew, and fires a change event: the selected template may have other texts now.
    void reloadItems();
    /// Reads the list anew and lets go of a selected template that is gone; the first is then selected.
    void dropRemovedItems();
    /// Appends a template and selects it.
    void addItem(Template* item);

    void objsAdded(ObjChangeEvent const& event) override;
    void objsChanged(ObjChangeEvent const&) override { reloadItems(); }
    void objsRemoved(ObjChangeEvent const& event) override;
    void dependantObjsChanged(ObjChangeEvent const&) override { reloadItems(); }

private:
    void load(std::string const& nameToSelect);
};

}  // namespace varnel
