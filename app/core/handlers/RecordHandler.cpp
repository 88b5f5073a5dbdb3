#include "app/core/handlers/RecordHandler.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/core/handlers/RouterHandler.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/TemplateHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Payment.h"
#include "app/records/billing/Purchase.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/network/Log.h"
#include "app/records/network/Router.h"
#include "app/records/network/Session.h"
#include "app/records/profiles/Limitation.h"
#include "app/records/profiles/Profile.h"
#include "app/records/profiles/ProfilePart.h"
#include "app/records/profiles/TimeTraffic.h"
#include "app/records/settings/NameValueObj.h"
#include "app/records/settings/Template.h"

namespace varnel {

template <typename Handler, typename Record, std::uint32_t Id, typename Base>
Handler* RecordHandler<Handler, Record, Id, Base>::getSingleton() {
    static Handler instance;
    return &instance;
}

template <typename Handler, typename Record, std::uint32_t Id, typename Base>
Reference<DbObj> RecordHandler<Handler, Record, Id, Base>::createObj() const {
    return makeRef<Record>();
}

template class RecordHandler<CustomerHandler, Customer, handler::customers, VarnelHandler>;
template class RecordHandler<LimitationHandler, Limitation, handler::limitations>;
template class RecordHandler<LogHandler, Log, handler::logs>;
template class RecordHandler<PaymentHandler, Payment, handler::payments>;
template class RecordHandler<ProfileHandler, Profile, handler::profiles>;
template class RecordHandler<ProfilePartHandler, ProfilePart, handler::profileParts, VarnelHandler>;
template class RecordHandler<PurchaseHandler, Purchase, handler::purchases>;
template class RecordHandler<RouterHandler, Router, handler::routers>;
template class RecordHandler<SessionHandler, Session, handler::sessions, VarnelHandler>;
template class RecordHandler<SettingHandler, Setting, handler::settings, NameValueObjHandler>;
template class RecordHandler<StyleHandler, StyleObj, handler::styles, NameValueObjHandler>;
template class RecordHandler<TemplateHandler, Template, handler::templates>;
template class RecordHandler<TimeTrafficHandler, TimeTraffic, handler::timeTraffic>;
template class RecordHandler<UserHandler, User, handler::users>;
template class RecordHandler<UserProfileHandler, UserProfile, handler::userProfiles, VarnelHandler>;

}  // namespace varnel
