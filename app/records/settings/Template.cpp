#include "app/records/settings/Template.h"

#include <algorithm>

#include "app/core/handlers/TemplateHandler.h"
#include "app/core/util/FileTools.h"
#include "app/records/fields/FieldTable.h"
#include "platform/base/Trace.h"

namespace varnel {

DataHandler* Template::getHandler() const {
    return TemplateHandler::getSingleton();
}

void Template::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::printTemplate;
    fields.group(Text::Main, kExpanded)
        .add<KorText>("t_name", k::name, Text::Name, &Template::name_, field::column | field::search)
        .add<KorCustNameField>("t_owner", key::owner, Text::Owner, &Template::owner_)
        .add<KorText>("t_header", k::header, Text::Header, &Template::header_, field::column)
        .add<KorText>("t_row", k::row, Text::Row, &Template::row_, field::column)
        .add<KorText>("t_footer", k::footer, Text::Footer, &Template::footer_, field::column)
        .add<KorText>("t_pbreak", k::pageBreak, Text::Break, &Template::pageBreak_, field::column)
        .add<KorText>("t_fext", k::fileExtension, Text::FileExtension, &Template::fileExt_, field::column);
}

void Template::dump() const {
    tdout("Template[{}], name = {}", getId(), name_);
}

bool Template::isPredefined() const {
    return std::ranges::find(kPredefinedNames, name_) != kPredefinedNames.end();
}

bool Template::isEqual(Template const* other) const {
    return other && fileExt_ == other->fileExt_ && header_ == other->header_ && row_ == other->row_ &&
           footer_ == other->footer_ && pageBreak_ == other->pageBreak_;
}

void Template::loadFromFiles(std::string_view name) {
    name_ = std::string(name);
    std::string const base = "default_" + replaceChar(str2lower(name_), ' ', '_');
    header_ = readPage(base + "_header.html").value_or("");
    footer_ = readPage(base + "_footer.html").value_or("");
    row_ = readPage(base + "_row.html").value_or("");
    pageBreak_ = readPage(base + "_pbreak.html").value_or("");
}

}  // namespace varnel
