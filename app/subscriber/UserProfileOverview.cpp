#include "app/subscriber/UserProfileOverview.h"

#include "app/core/session/VarnelApp.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/subscriber/ProfileSections.h"
#include "app/texts/I18N.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

UserProfileOverview::UserProfileOverview() : held_(addNew<Column>()) {
    refreshData();
}

void UserProfileOverview::refreshData() {
    VarnelApp::getActive()->resetUserCache();
    Reference<User> const user = User::getActive();
    if (!user)
        return;

    held_->removeAll();
    if (!createActualSect(*user))
        return remove(std::exchange(forSale_, nullptr));
    createSwitchSect(*user);
    createPaySect();
    if (held_->getChildren().empty() && !forSale_)
        held_->addNew<Label>(I18N::getText(Text::NoProfiles));
}

bool UserProfileOverview::createActualSect(User const& user) {
    Reference<UserProfile> const actual = user.getActualProfile();
    if (!actual)
        return true;
    if (!actual->getProfile())
        return false;
    held_->addNew<ActualProfileSection>(*actual->getProfile(), user);
    return true;
}

void UserProfileOverview::createSwitchSect(User const& user) {
    if (auto const section = makeRef<SwitchProfileSection>(user); !section->isEmpty())
        held_->add(section);
}

void UserProfileOverview::createPaySect() {
    // Its list follows the profiles by itself. Building it again would put another profile under the buyer's finger.
    if (forSale_)
        return;
    Customer* const customer = Customer::getActive();
    Reference<Customer> const owner = customer ? customer->getPaymentOwner() : nullptr;
    if (!owner)
        return;
    if (auto const section = makeRef<BuyProfileSection>(*owner); !section->isEmpty()) {
        add(section);
        forSale_ = section;
    }
}

}  // namespace varnel
