#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Template;

/// Two templates are built in. Each comes from its files for as long as no template of its name is stored.
class TemplateHandler : public RecordHandler<TemplateHandler, Template, handler::templates> {
public:
    using TemplateList = std::vector<Reference<Template>>;

    std::string_view getClass() const override { return "TemplateHandler"; }

    /// The built-in template of that name, as a record that is not stored.
    static Reference<Template> loadDefault(std::string_view name);

    /// The stored templates of that name; when there is none, with `orBuiltIn`, the built-in one if there is one.
    TemplateList getObjsByName(std::string const& name, bool orBuiltIn) const;
    /// The stored templates, then the built-in ones that none of them replaces.
    TemplateList getAllAndDefault() const;

    /// Adds or changes a template, and gives the reason for a failure. A built-in one that is saved with its original
    /// texts ceases to be stored.
    [[nodiscard]] std::string save(Template& edited);

private:
    static void addDefaultTemplates(TemplateList& templates);
};

}  // namespace varnel
