#include "app/subscriber/UserStatusPageModel.h"

#include "app/core/access/AccessController.h"
#include "app/core/store/VarnelStore.h"
#include "app/subscriber/UserProfileOverview.h"
#include "app/subscriber/UserSummary.h"
#include "app/subscriber/UserTables.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/toolkit/layout/TabPane.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {

UserStatusPageModel::UserStatusPageModel() {
    getPellam().reg(this, "UserStatusPageModel");
}

UserStatusPageModel::~UserStatusPageModel() = default;

UserStatusPageModel* UserStatusPageModel::getActive() {
    AccessController const* const controller = AccessController::getActive();
    return controller ? static_cast<UserStatusPageModel*>(controller->getModel(page::userStatus)) : nullptr;
}

std::string UserStatusPageModel::getName() const {
    return I18N::getText(Text::Status);
}

Reference<Component> UserStatusPageModel::render() {
    if (tabs_) {
        sessions_->refreshTable();
        refreshPayments();
        refreshProfiles();
    } else {
        build();
    }
    return tabs_;
}

void UserStatusPageModel::build() {
    summary_ = makeRef<UserSummary>();
    profiles_ = makeRef<UserProfileOverview>();
    sessions_ = makeRef<UserSessions>();
    payments_ = makeRef<UserPayments>();

    tabs_ = makeRef<TabPane>();
    tabs_->addTab(I18N::getText(Text::Summary), summary_);
    tabs_->addTab(I18N::getText(Text::Profile), profiles_);
    tabs_->addTab(I18N::getText(Text::Sessions), sessions_);
    tabs_->addTab(I18N::getText(Text::Payments), payments_);
    follower_.emplace(*Application::getActive(), VarnelStore::getActive()->getUserID());
}

void UserStatusPageModel::activatePaymentPane() {
    if (tabs_)
        tabs_->setActiveTab(payments_);
}

void UserStatusPageModel::refreshProfiles() {
    if (!tabs_)
        return;
    profiles_->refreshData();
    summary_->setSummary();
}

void UserStatusPageModel::refreshPayments() {
    if (tabs_)
        payments_->refreshTable();
}

void UserStatusPageModel::followPayment(std::uint32_t paymentId) {
    if (!tabs_)
        return;
    refreshPayments();
    activatePaymentPane();
    follower_->watch(paymentId);
}

}  // namespace varnel
