/*
 * Holds the descriptions from which the commands and the SQL for records are made: where a type is
 * stored, how its owner is found, who reaches it and what its fields accept. Each function builds
 * one description, and recordTypes() calls them once and keeps the results for the life of the
 * program. A field whose column is an SQL expression is marked computed, so insert() and update()
 * do not write it. Types without an owner column of their own get the owner through a subselect,
 * so they follow the record they hang on.
 */
#include "platform/dbservice/records/RecordType.h"
#include "platform/dbservice/storage/SortedSessions.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

/// What one RADIUS attribute holds.
constexpr std::size_t kAttributeSize = 253;
// 1 << 20 is 1048576. The limit holds for each field by itself, so the four long parts of a
// template may together reach four times that.
constexpr std::size_t kDocumentSize = 1 << 20;
// The largest port number that fits in 16 bits.
constexpr std::uint64_t kMaxPort = 65535;

// For tables that store the owner in owner_id, which is also the default of RecordType::owner. A
// type that finds its owner in another way describes key::owner itself and, where the default does
// not fit, sets `.owner` too.
Field owner() {
    return Field(key::owner, "owner_id").refersTo(handler::customers);
}

Field disabled() {
    return {key::disabled, "disabled"};
}

// Customers form a tree through parent_id, which is given as key::owner like the owner of other
// records. Setting the owner of a customer therefore moves it below another parent.
RecordType customers() {
    using namespace key::customer;
    // The owner expression is "id" because a customer is reached through itself: with
    // Reach::Subtree an administrator reaches its own record and those of its sub-customers. The
    // range of the level runs from level::owner up to level::readOnly, so a higher number means
    // fewer rights. A new customer for which neither is given gets all of kAllRights but only the
    // read-only level.
    return {.handler = handler::customers,
            .name = "customer",
            .table = "customers",
            .owner = "id",
            .reach = Reach::Subtree,
            .isInCatalog = true,
            .uniqueBy = "login or public id",
            .inUseText = "the customer still owns records; remove them or give them another owner",
            .fields = {
                Field(key::owner, "parent_id").refersTo(handler::customers),
                Field(login, "login").required(),
                Field(password, "password_hash").secret(),
                disabled(),
                Field(key::customer::level, "level").byDefault(level::readOnly).within(level::owner, level::readOnly),
                Field(objectAccess, "rights").byDefault(kAllRights).within(0, kAllRights),
                {backupAllowed, "backup_allowed"},
                {publicId, "public_id"},
                {publicHost, "public_host"},
                {signupAllowed, "signup_allowed"},
                {company, "company"},
                {city, "city"},
                {country, "country"},
                {email, "email"},
                {currency, "currency"},
                {timeZone, "time_zone"},
                {useParentGateways, "use_parent_gateways"},
                {anAllowed, "an_allowed"},
                {anLoginId, "an_login_id"},
                Field(anTransactionKey, "an_transaction_key").secret(),
                Field(anMd5Value, "an_md5_value").secret(),
                {anTitle, "an_title"},
                {anTestGateway, "an_test_gateway"},
                {anReturnUrl, "an_return_url"},
                {anSecureResponse, "an_secure_response"},
                {ppAllowed, "pp_allowed"},
                {ppBusiness, "pp_business"},
                {ppSecureResponse, "pp_secure_response"},
                {ppAcceptPending, "pp_accept_pending"},
                {ppReturnUrl, "pp_return_url"},
            }};
}

// The computed fields at the end are the router's state and counts. RecordCommands::read() has the
// counters stored before it reads routers, so that the columns are up to date, and a change sent
// by a client does not reach them through update().
RecordType routers() {
    using namespace key::router;
    // Designated initialisers must follow the order of the members in RecordType, and members left
    // out keep their defaults. Here that leaves the reach at ByRights, decided by the rights for
    // routers, and levelToRemove at level::full.
    return {.handler = handler::routers,
            .name = "router",
            .table = "routers",
            .kind = ObjectKind::Routers,
            .isInCatalog = true,
            .uniqueBy = "address",
            .fields = {
                owner(),
                {name, "name"},
                Field(address, "address").required(),
                Field(secret, "secret").secret(),
                disabled(),
                Field(timeZone, "time_zone").byDefault(kParentTimeZone),
                Field(logEvents, "log_events").byDefault(logEvent::authFailure),
                {useCoa, "use_coa"},
                Field(coaPort, "coa_port").within(0, kMaxPort),
                Field(broken, "broken").computed(),
                Field(unknown, "unknown").computed(),
                Field(authorizations, "authorizations").computed(),
                Field(authorizationFailures, "authorization_failures").computed(),
                Field(accountings, "accountings").computed(),
                Field(accountingFailures, "accounting_failures").computed(),
                Field(disconnectAcks, "disconnect_acks").computed(),
                Field(disconnectNaks, "disconnect_naks").computed(),
                Field(coaAcks, "coa_acks").computed(),
                Field(coaNaks, "coa_naks").computed(),
            }};
}

// In these, ?1 is the time, and call(?2, key, ...) gives one of the limits that apply now. 0xffffffff is "unlimited";
// payment status 2 is "approved".
constexpr std::string_view kProfileLeft = "iif(profile_end = 0xffffffff, profile_end, max(profile_end - ?1, 0))";
// If either part is unlimited, so is the sum. Otherwise a profile that has ended counts as 0 and
// the queued time is added: at time 1000, an end of 1600 and 300 queued give 900, while an end of
// 400 gives 300. The cap at 0xfffffffd keeps a large sum from reaching 0xffffffff and being read
// as unlimited.
constexpr std::string_view kTimeLeft =
    "iif(0xffffffff IN (profile_end, queued_time), 0xffffffff, min(max(profile_end - ?1, 0) + queued_time, "
    "0xfffffffd))";
// A sum over no rows is NULL in SQL, so ifnull makes it 0 for a user without approved payments.
// The name users.id ties this to the outer statement, so it works only where that reads from
// `users`.
constexpr std::string_view kMoneyPaid =
    "(SELECT ifnull(sum(price), 0) FROM payments WHERE user_id = users.id AND status = 2)";
// Only activated profiles cost money here; one that is still waiting does not lower what the user
// has left.
constexpr std::string_view kMoneyUsed =
    "(SELECT ifnull(sum(price), 0) FROM user_profiles WHERE user_id = users.id AND activated)";

// A user's row holds its current profile directly, in profile_id, profile_start and profile_end,
// so most of the computed fields need no join. Those that look into other tables use subselects
// tied to the user's row.
RecordType users() {
    using namespace key::user;
    // Static, so that the text outlives this call just as the literals of the other columns do.
    // With payments of 10 and 5 approved and a profile of 12 activated, the result is max(15 - 12,
    // 0) = 3; with 20 used it is 0, not -5.
    static std::string const moneyLeftSql = "max(" + std::string(kMoneyPaid) + " - " + std::string(kMoneyUsed) + ", 0)";
    // RecordType::remove() leaves user_counts alone, because isCountedOnRemoval stays false. The
    // `active` field has two forms: the EXISTS gives the value for one user, while the text in
    // testedBy says the same as a condition that starts from the active sessions instead of
    // looking into them for each user. The ifnull gives an empty name to a user who has no
    // profile.
    return {.handler = handler::users,
            .name = "user",
            .table = "users",
            .countTable = "user_counts",
            .fields = {
                owner(),
                Field(name, "name").required().upTo(kAttributeSize).selective().searchedIn("user_names", "id"),
                {password, "password"},
                disabled(),
                {callerId, "caller_id"},
                {address, "address"},
                Field(sharedUsers, "shared_users").byDefault(1),
                {firstName, "first_name"},
                {lastName, "last_name"},
                {phone, "phone"},
                {location, "location"},
                {email, "email"},
                {language, "language"},
                {comment, "comment"},
                {wirelessPsk, "wireless_psk"},
                {wirelessEncKey, "wireless_key"},
                {wirelessEncAlgo, "wireless_algorithm"},
                Field(uptimeUsed, "uptime_used").computed(),
                Field(downloadUsed, "download_used").computed(),
                Field(uploadUsed, "upload_used").computed(),
                Field(lastAddress, "last_address").computed(),
                Field(lastMac, "last_mac").computed(),
                Field(active, "EXISTS (SELECT 1 FROM sessions WHERE user_id = users.id AND active)")
                    .computed()
                    .testedBy("id IN (SELECT user_id FROM sessions WHERE active)")
                    .countedIn("active_user_counts"),
                Field(actualProfileId, "user_profile_id").computed(),
                Field(actualProfileName, "ifnull((SELECT name FROM profiles WHERE id = profile_id), '')").computed(),
                Field(actualProfileStart, "profile_start").computed(),
                Field(actualProfileEnd, "profile_end").computed(),
                Field(actualProfileLeft, kProfileLeft).computed(),
                Field(tillTime, "till_time").computed(),
                Field(timeLeft, kTimeLeft).computed(),
                Field(downloadLimit, "call(?2, 611, profile_id, owner_id)").computed(),
                Field(uploadLimit, "call(?2, 612, profile_id, owner_id)").computed(),
                Field(transferLimit, "call(?2, 613, profile_id, owner_id)").computed(),
                Field(uptimeLimit, "call(?2, 614, profile_id, owner_id)").computed(),
                Field(rateLimit, "call(?2, 615, profile_id, owner_id)").computed(),
                Field(moneyPaid, kMoneyPaid).computed(),
                Field(moneyUsed, kMoneyUsed).computed(),
                Field(moneyLeft, moneyLeftSql).computed(),
            }};
}

// Inside the subselect `id` is the user's and `user_id` comes from the outer row. That holds only
// while `users` has no column called user_id, since the inner table's names are found first.
constexpr std::string_view kOwnerOfUser = "(SELECT owner_id FROM users WHERE id = user_id)";

// A record here stores no owner. Both `.owner` and the owner field ask the user's row, so when a
// user gets another owner its profiles are reached through the new one at once, with nothing to
// update here.
RecordType userProfiles() {
    using namespace key::userProfile;
    // price and valid_until can be stored through insert() and update(), but the fields from
    // `added` on are computed and have to be written by other statements. The activated flag among
    // them decides whether the price counts in kMoneyUsed.
    return {.handler = handler::userProfiles,
            .name = "user profile",
            .table = "user_profiles",
            .owner = kOwnerOfUser,
            .fields = {
                Field(key::owner, kOwnerOfUser).computed(),
                Field(userId, "user_id").refersTo(handler::users).partOf().required().fixed().selective(),
                Field(profileId, "profile_id").refersTo(handler::profiles).required().fixed(),
                Field(purchaseId, "purchase_id").refersTo(handler::purchases).selective(),
                {price, "price"},
                {validUntil, "valid_until"},
                Field(added, "added").computed(),
                Field(activated, "activated").computed(),
                Field(state, "state").computed(),
                Field(endTime, "end_time").computed(),
            }};
}

// Unlike a user profile, a purchase stores its own owner and user name, and its user_id is not
// required. It can be reached and read without looking at the user's row.
RecordType purchases() {
    return {.handler = handler::purchases,
            .name = "purchase",
            .table = "purchases",
            .fields = {
                owner(),
                Field(key::userId, "user_id").refersTo(handler::users).partOf().selective(),
                {key::purchase::userName, "user_name"},
                {key::purchase::time, "time"},
            }};
}

// What a user has paid is the sum of `price` over the payments that name it in user_id and have
// status 2. Changing either field, or the price, therefore changes the user's money left the next
// time it is read, as no total is stored.
RecordType payments() {
    using namespace key::payment;
    // The owner and the user's name are stored here too, as in a purchase. A payment given without
    // a method counts as a customer's deposit.
    return {.handler = handler::payments,
            .name = "payment",
            .table = "payments",
            .uniqueBy = "key",
            .fields = {
                owner(),
                Field(key::userId, "user_id").refersTo(handler::users).partOf().selective(),
                Field(purchaseId, "purchase_id").refersTo(handler::purchases).selective(),
                {userName, "user_name"},
                {start, "start_time"},
                {end, "end_time"},
                {price, "price"},
                {currency, "currency"},
                Field(method, "method").byDefault(paymentMethod::customerDeposit),
                {status, "status"},
                {result, "result"},
                {transactionKey, "transaction_key"},
            }};
}

// Limitations are used by profiles only indirectly: a profile part names one in limitation_id,
// along with the hours and weekdays for which it holds. That reference is the use which inUseText
// speaks of.
RecordType limitations() {
    using namespace key::limitation;
    // The last three fields are kept to what one RADIUS attribute can hold; a longer text would
    // not fit in a single one.
    return {.handler = handler::limitations,
            .name = "limitation",
            .table = "limitations",
            .kind = ObjectKind::Limitations,
            .isInCatalog = true,
            .inUseText = "a profile uses the limitation; take it out of the profile first",
            .fields = {
                owner(),
                Field(name, "name").required(),
                {download, "download"},
                {upload, "upload"},
                {transfer, "transfer"},
                {uptime, "uptime"},
                {rateLimit, "rate_limit"},
                Field(groupName, "group_name").upTo(kAttributeSize),
                Field(ipPool, "ip_pool").upTo(kAttributeSize),
                Field(addressList, "address_list").upTo(kAttributeSize),
            }};
}

// The limits of a profile are not stored here but in the limitations that its parts name. The
// users who hold it, or have held it, are found through profile_id in user_profiles.
RecordType profiles() {
    using namespace key::profile;
    return {.handler = handler::profiles,
            .name = "profile",
            .table = "profiles",
            .kind = ObjectKind::Profiles,
            .isInCatalog = true,
            .inUseText = "a user holds the profile, or has held it",
            .fields = {
                owner(),
                Field(name, "name").required(),
                {nameForUser, "name_for_user"},
                {validity, "validity"},
                Field(startsAt, "starts_at").within(profileStart::atFirstLogon, profileStart::atMonthStart),
                {price, "price"},
            }};
}

/// Taking a limitation out of a period is a change to the profile, so it needs no more than other changes do.
RecordType profileParts() {
    using namespace key::profilePart;
    // A part belongs to its profile's owner, and the rights for profiles decide who reaches it.
    // Both times must lie from 0 to kEndOfDay. If they are not given, till_time becomes kEndOfDay
    // and weekdays kEveryDay, so a part without them runs to the end of the day on each day.
    return {.handler = handler::profileParts,
            .name = "profile part",
            .table = "profile_parts",
            .owner = "(SELECT owner_id FROM profiles WHERE id = profile_id)",
            .kind = ObjectKind::Profiles,
            .levelToRemove = level::readWrite,
            .isInCatalog = true,
            .fields = {
                Field(profileId, "profile_id").refersTo(handler::profiles).partOf().required().selective(),
                Field(limitationId, "limitation_id").refersTo(handler::limitations).required(),
                Field(fromTime, "from_time").within(0, kEndOfDay),
                Field(tillTime, "till_time").byDefault(kEndOfDay).within(0, kEndOfDay),
                Field(weekdays, "weekdays").byDefault(kEveryDay),
            }};
}

// The closed sessions' copy is read under the name that readers attach it as.
static_assert(std::string_view(SortedSessions::kName) == "sorted");

// Sessions are described in two parts: the active ones, read through the index open_sessions, and
// the closed ones, read in sorted order from a copy in another file. The texts that say "sorted."
// work only on a connection that has attached that file under this name; on another one SQLite
// rejects the statement.
RecordType sessions() {
    using namespace key::session;
    // progress.upto tells how far the copy has come. If it is 500, a session with closed_change
    // 500 is taken from the copy, and one with 501 has to be read from the main table. The ids in
    // dropped_sessions are needed as well, because the copy may still hold rows that the main
    // table has lost. "main." is spelled out since both files have a table named sessions.
    return {.handler = handler::sessions,
            .name = "session",
            .table = "sessions",
            .countTable = "session_counts",
            .openPart = "active",
            .openIndex = "open_sessions",
            .sortedCopy = "sorted.sessions",
            .unsorted = "closed_change > (SELECT upto FROM sorted.progress)",
            .unsortedIds =
                "SELECT id FROM main.sessions WHERE closed_change > (SELECT upto FROM sorted.progress) "
                "UNION ALL SELECT id FROM main.dropped_sessions "
                "WHERE closed_change > (SELECT upto FROM sorted.progress)",
            .fields = {
                // The plus has a condition on it tested, not looked up: any other index is a better way in.
                Field(key::owner, "+owner_id").computed(),
                Field(key::userId, "user_id").refersTo(handler::users).partOf().required().fixed().selective(),
                // A copy of its user's name, so the users' index of names finds it.
                Field(userName, "user_name").computed().searchedIn("user_names", "user_id"),
                Field(active, "active").countedIn("open_session_counts"),
                {status, "status"},
                {fromTime, "from_time"},
                Field(tillTime, "till_time").sortedPerOwner(),
                {uptime, "uptime"},
                {download, "download"},
                {upload, "upload"},
                {userAddress, "user_address"},
                {routerAddress, "router_address"},
                {nasPort, "nas_port"},
                {nasPortId, "nas_port_id"},
            }};
}

// Log entries have no trigger that keeps their count, so whatever deletes some must lower
// log_counts itself. RecordType::remove() does so for one entry; a statement that deletes many has
// to subtract as many for each owner, or the counts drift.
RecordType logs() {
    using namespace key::log;
    // For the removal of entry 7, owned by customer 3, remove() first subtracts 1 from the
    // log_counts row whose owner_id is 3 and then deletes the entry.
    return {.handler = handler::logs,
            .name = "log entry",
            .table = "logs",
            .countTable = "log_counts",
            .isCountedOnRemoval = true,
            .fields = {
                owner(),
                {key::log::time, "time"},
                {status, "status"},
                {userName, "user_name"},
                {userAddress, "user_address"},
                {routerAddress, "router_address"},
                {nasPort, "nas_port"},
                {nasPortId, "nas_port_id"},
                {callingStationId, "calling_station_id"},
                {acctSessionId, "acct_id"},
                {description, "description"},
            }};
}

// A pack has a table of its own but falls under the rights for limitations, so a change to how
// those rights work affects packs too. Unlike a limitation, it may be stored without a name, and
// it is not in the catalog.
RecordType timeTraffic() {
    using namespace key::timeTraffic;
    return {.handler = handler::timeTraffic,
            .name = "time and traffic pack",
            .table = "time_traffic",
            .kind = ObjectKind::Limitations,
            .fields = {
                owner(),
                {name, "name"},
                {download, "download"},
                {upload, "upload"},
                {transfer, "transfer"},
                {uptime, "uptime"},
            }};
}

/// Removing a template is how a built-in one is reset, which is part of editing it.
RecordType templates() {
    using namespace key::printTemplate;
    // With Reach::Own an administrator reaches only its own templates, not those of its
    // sub-customers or parents. Each of the four long texts has its own size limit.
    return {.handler = handler::templates,
            .name = "template",
            .table = "templates",
            .reach = Reach::Own,
            .levelToRemove = level::readWrite,
            .fields = {
                owner(),
                Field(name, "name").required(),
                {fileExtension, "file_extension"},
                Field(header, "header").upTo(kDocumentSize),
                Field(row, "row_text").upTo(kDocumentSize),
                Field(pageBreak, "page_break").upTo(kDocumentSize),
                Field(footer, "footer").upTo(kDocumentSize),
            }};
}

// Describes two types that differ only in handler, name and table, so a change here applies to
// settings and styles alike. The type keeps views of the texts passed in, so these must outlive
// it, as literals do.
RecordType namedValues(std::uint32_t handler, std::string_view name, std::string_view table) {
    return {.handler = handler,
            .name = name,
            .table = table,
            .reach = Reach::Own,
            .levelToRemove = level::readWrite,
            .fields = {
                owner(),
                Field(key::nameValue::name, "name").required().selective(),
                Field(key::nameValue::value, "value").upTo(kDocumentSize),
            }};
}

}  // namespace

// The one list of types that the lookups and RecordCommands go through. A new type has to be added
// here to get its commands, with a handler of its own, as findRecordType() stops at the first
// match.
std::span<RecordType const> recordTypes() {
    // Built on the first call, which C++ makes happen once even if several threads arrive
    // together. The elements are const and never move, so pointers to a type or its fields stay
    // valid until the program ends. The functions above must not call recordTypes() themselves, as
    // it would then be entered again while still being built.
    static RecordType const types[] = {
        customers(),
        routers(),
        users(),
        userProfiles(),
        purchases(),
        payments(),
        limitations(),
        profiles(),
        profileParts(),
        sessions(),
        logs(),
        timeTraffic(),
        templates(),
        namedValues(handler::settings, "setting", "settings"),
        namedValues(handler::styles, "style value", "styles"),
    };
    // The span only points at the array, so returning it copies no descriptions.
    return types;
}

}  // namespace varnel::db
