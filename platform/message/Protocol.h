#pragma once

#include <cstdint>
#include <string_view>

#include "platform/message/Message.h"

// What the servlet and the database service say to each other. The records' own fields are in RecordKeys.h.

namespace varnel {

/// "None" as an id, a start position or a count.
inline constexpr std::uint32_t kNoId = 0xffffffff;

/// The first value of every destination; the second is a handler.
inline constexpr std::uint32_t kDatabaseService = 100;

/// What a reply holds in place of a secret that is set. Setting a secret to it changes nothing.
inline constexpr std::string_view kSecretMask = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

namespace handler {
enum : std::uint32_t {
    routers = 1,
    users = 2,
    sessions = 3,
    customers = 4,
    logs = 6,
    database = 9,
    payments = 10,
    settings = 11,
    styles = 12,
    templates = 13,
    purchases = 14,
    timeTraffic = 15,
    limitations = 17,
    profiles = 18,
    userProfiles = 19,
    profileParts = 23,
};
}  // namespace handler

namespace command {
enum : std::uint32_t {
    // Of every record handler.
    get = 0xfe0002,
    set = 0xfe0003,
    list = 0xfe0004,  ///< Also the count, with `key::countOnly`.
    add = 0xfe0005,
    remove = 0xfe0006,
    removeMatching = 9998,
    removeList = 9999,

    // Customers.
    adminLogin = 1,
    subscriberLogin = 101,
    customerByPublicId = 201,
    allowedCustomers = 301,

    resetCounters = 1,       ///< Users and routers.
    activateProfile = 9997,  ///< Users.
    closeSession = 1,        ///< Sessions.
    removeWithPurchase = 1,  ///< User profiles.

    // Payments.
    startPayment = 1,
    gatewayCallback = 2,

    // The database.
    status = 0xfe000d,
    rebuild = 14,
    saveAll = 18,
    loadAll = 19,
    listMembers = 20,
};
}  // namespace command

namespace error {
enum : std::uint32_t {
    invalidRequest = 0xfe0002,  ///< An unknown command, key or operator, or a value that cannot be stored.
    noConnection = 0xfe0003,
    unknownId = 0xfe0004,
    failed = 0xfe0006,  ///< The request was sound, but could not be carried out.
    alreadyExists = 0xfe0007,
    inUse = 0xfe0008,
    notPermitted = 0xfe0009,
    busy = 0xfe000c,
    timeout = 0xfe000d,
};
}  // namespace error

/// The operator of a condition: one comparison, which `negate` turns round.
namespace op {
enum : std::uint32_t {
    equal = 0x1,
    negate = 0x2,
    greater = 0x4,
    less = 0x8,
    pattern = 0x10,    ///< '%' matches any run of characters; case is ignored.
    withinDay = 0x20,  ///< A time stamp in the 24 hours that begin at the value.

    notEqual = equal | negate,
    atMost = greater | negate,
    atLeast = less | negate,
};
}  // namespace op

/// The permission bits of a login reply.
namespace permission {
enum : std::uint32_t {
    owner = 0x2,
    login = 0x40,
    write = 0x80,
    full = 0x200,
    read = 0x1000,
};
}  // namespace permission

/// What a router said to an order about a session (`key::closing::routerAnswer`).
namespace routerAnswer {
enum : std::uint32_t {
    notAsked = 0,  ///< The session was not open, or its router does not take such orders.
    ack = 1,
    nak = 2,
    none = 3,  ///< No answer came in time; the order is repeated a few times all the same.
};
}  // namespace routerAnswer

/// The parts of a backup, and the names of their members in an archive.
namespace backup {
enum : std::uint32_t {
    mainDatabase = 0x1,
    logDatabase = 0x2,
    languages = 0x4,
    replaceLanguages = 0x8,
};
inline constexpr std::string_view kMainMember = "mainsql.vnb";
inline constexpr std::string_view kLogMember = "logsql.vnb";
}  // namespace backup

namespace key {

// The envelope.
inline constexpr oz::u32_array_id destination{0xff0001};
inline constexpr oz::u32_id command{0xff0007};
inline constexpr oz::u32_id errorCode{0xff0008};
inline constexpr oz::string_id errorText{0xff0009};
inline constexpr oz::u32_id id{0xfe0001};

// Who is asking.
inline constexpr oz::string_id adminLogin{0xff000a};
inline constexpr oz::u32_id adminPermissions{0xff000b};
inline constexpr oz::u32_id customerId{0x458};
/// The subscriber who is asking, and in a record the user it belongs to.
inline constexpr oz::u32_id userId{0x459};
inline constexpr oz::u32_id permissions{11};

// Lists, counts and removals.
inline constexpr oz::message_array_id objects{0xfe0002};
inline constexpr oz::u32_id position{0xfe0003};
inline constexpr oz::u32_id count{0xfe0004};
inline constexpr oz::u32_array_id ordering{2112};
inline constexpr oz::bool_id countOnly{2113};
inline constexpr oz::u32_array_id requiredFields{2116};
inline constexpr oz::u32_array_id operators{2117};
inline constexpr oz::message_array_id conditions{2118};
inline constexpr oz::u32_array_id removeIds{9991};
/// One message for each record that stays, with its id and the error that kept it.
inline constexpr oz::message_array_id removeFailures{9992};

/// `command::adminLogin`. The subscriber's login uses the keys of the customer and user records.
namespace login {
inline constexpr oz::string_id name{1};
inline constexpr oz::string_id password{3};
}  // namespace login

/// `command::allowedCustomers`.
namespace allowed {
inline constexpr oz::u32_id handler{302};
inline constexpr oz::u32_array_id ids{303};
inline constexpr oz::string_array_id names{304};
}  // namespace allowed

/// `command::activateProfile`.
namespace activation {
inline constexpr oz::u32_id userProfileId{401};
}  // namespace activation

/// The reply to `command::closeSession`: what the session's router said when it was told to end the session.
namespace closing {
inline constexpr oz::u32_id routerAnswer{501};
}  // namespace closing

/// The reply to `command::removeWithPurchase`.
namespace removed {
inline constexpr oz::u32_id purchaseId{1001};
inline constexpr oz::u32_array_id paymentIds{1002};
}  // namespace removed

/// `command::startPayment`, which also carries `payment::method`.
namespace checkout {
inline constexpr oz::u32_id userId{101};
inline constexpr oz::u32_id profileId{102};
inline constexpr oz::string_id returnUrl{103};
inline constexpr oz::string_id notifyUrl{104};
inline constexpr oz::string_id formAction{201};
inline constexpr oz::string_array_id formNames{202};
inline constexpr oz::string_array_id formValues{203};
}  // namespace checkout

/// `command::gatewayCallback`, which also carries `payment::method`.
namespace callback {
inline constexpr oz::string_id post{301};
inline constexpr oz::string_id host{302};
inline constexpr oz::bool_id secure{303};
inline constexpr oz::u32_id customerId{401};
inline constexpr oz::u32_id paymentId{402};
inline constexpr oz::string_id resultText{403};
}  // namespace callback

/// The commands of `handler::database`.
namespace database {
inline constexpr oz::string_id archive{1};
inline constexpr oz::string_array_id members{2};
inline constexpr oz::u32_id parts{3};
inline constexpr oz::u32_id sizeKiB{11};
inline constexpr oz::u32_id percentInUse{12};
inline constexpr oz::u32_id lastBackup{14};
inline constexpr oz::u32_id lastRestore{15};
inline constexpr oz::u32_id lastRebuild{16};
/// How the job named by `job` ended: empty, or the reason it failed or was refused.
inline constexpr oz::string_id outcome{17};
/// Chosen by whoever orders a rebuild, save or load, and given again to ask the status of that job.
inline constexpr oz::u64_id job{18};
}  // namespace database

}  // namespace key
}  // namespace varnel
