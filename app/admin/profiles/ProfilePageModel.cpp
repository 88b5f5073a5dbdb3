/*
 * Builds the tabs on the first render and hands out the same pane from then on; a later visit only
 * refreshes the profile tab.
 */
#include "app/admin/profiles/ProfilePageModel.h"

#include "app/admin/profiles/DataPageTabs.h"
#include "app/admin/profiles/ProfileTab.h"
#include "app/core/access/Actions.h"
#include "app/texts/I18N.h"

namespace varnel {

std::uint32_t ProfilePageModel::getID() const {
    return page::profiles;
}

std::string ProfilePageModel::getName() const {
    return I18N::getText(Text::Profiles);
}

Reference<Component> ProfilePageModel::render() {
    if (tabs_) {
        profileTab_->refresh();
        return tabs_;
    }
    auto const profileTab = makeRef<ProfileTab>();
    // Read only once tabs_ is set, and relies on that pane to keep the tab alive.
    profileTab_ = profileTab;
    tabs_ = makeRef<TabPane>();
    tabs_->addTab(getName(), profileTab);
    tabs_->addTab(I18N::getText(Text::Limitations), makeRef<LimitationTab>());
    return tabs_;
}

}  // namespace varnel
