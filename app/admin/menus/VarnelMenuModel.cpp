#include "app/admin/menus/VarnelMenuModel.h"

#include "app/core/access/AccessController.h"
#include "app/texts/I18N.h"

namespace varnel {

namespace {

std::string questionOf(MenuEntry const& entry) {
    Text const* const translated = std::get_if<Text>(&entry.question);
    return translated ? I18N::getText(*translated) : std::string(std::get<std::string_view>(entry.question));
}

}  // namespace

void VarnelMenuModel::init() {
    if (std::exchange(initialised_, true))
        return;
    addGroup(createGroup(Text::Add, AccessController::getActive()));
    addGroup(createGroup(Text::Edit, AccessController::getActive()));
    reloadExtendModel();
    reloadGenModel();
    createListeners();
}

void VarnelMenuModel::addItem(ActionOptionModel* item, AccessController const* controller) {
    if (!controller || controller->isActionAllowed(item->getAction()))
        addItem(item);
}

void VarnelMenuModel::reloadExtendModel() {
    replaceGroup(extendGroup_, createMenuExtend(AccessController::getActive()));
}

void VarnelMenuModel::reloadGenModel() {
    replaceGroup(generateGroup_, createMenuGen(AccessController::getActive()));
}

Reference<ActionOptionModel> VarnelMenuModel::createEntry(std::uint32_t operation, std::string text,
                                                          std::string question) {
    return makeRef<ActionOptionModel>(++lastEntryId_, actionCode(operation, type_), std::move(text),
                                      std::move(question));
}

Reference<VarnelMenuModel> VarnelMenuModel::createGroup(Text title, AccessController const* controller) {
    auto group = makeRef<VarnelMenuModel>(0, I18N::getText(title));
    for (MenuEntry const& entry : entries_) {
        if (entry.group == title)
            group->addItem(createEntry(entry.operation, I18N::getText(entry.text), questionOf(entry)), controller);
    }
    return group;
}

void VarnelMenuModel::addGroup(VarnelMenuModel* group, int index) {
    if (group && group->getItemCount() > 0)
        addItem(group, index);
}

void VarnelMenuModel::replaceGroup(Reference<VarnelMenuModel>& group, VarnelMenuModel* replacement) {
    int const index = indexOf(group);
    if (index >= 0)
        removeItem(group);
    group = replacement;
    addGroup(group, index);
}

}  // namespace varnel
