#include "app/core/handlers/TemplateHandler.h"

#include <algorithm>

#include "app/core/store/VarnelTableFilter.h"
#include "app/records/settings/Template.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

Reference<Template> TemplateHandler::loadDefault(std::string_view name) {
    auto builtIn = makeRef<Template>();
    builtIn->loadFromFiles(name);
    return builtIn;
}

TemplateHandler::TemplateList TemplateHandler::getObjsByName(std::string const& name, bool orBuiltIn) const {
    VarnelTableFilter const named(key::printTemplate::name, name);
    TemplateList templates = getRecords(&named);
    if (templates.empty() && orBuiltIn) {
        if (auto const builtIn = loadDefault(name); builtIn->isPredefined())
            templates.push_back(builtIn);
    }
    return templates;
}

TemplateHandler::TemplateList TemplateHandler::getAllAndDefault() const {
    TemplateList templates = getRecords();
    addDefaultTemplates(templates);
    return templates;
}

void TemplateHandler::addDefaultTemplates(TemplateList& templates) {
    for (std::string_view const name : Template::kPredefinedNames) {
        if (std::ranges::none_of(templates, [&](auto const& stored) { return stored->getName() == name; }))
            templates.push_back(loadDefault(name));
    }
}

std::string TemplateHandler::save(Template& edited) {
    tdout("save Template");
    if (edited.isNew())
        return addObj(&edited);
    if (!edited.isPredefined() || !edited.isEqual(loadDefault(edited.getName())))
        return setObj(&edited);
    if (removeObj(edited.getId()))
        return {};
    return I18N::getText(Text::Template) + ' ' + I18N::getText(Text::CannotBeReset);
}

}  // namespace varnel
