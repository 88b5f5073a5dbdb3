#pragma once

#include "platform/message/Message.h"

// The fields of the stored records. What their numbers mean is in RecordValues.h.

namespace varnel::key {

// Of several record types.
inline constexpr oz::u32_id owner{0x45a};
inline constexpr oz::bool_id disabled{0xfe000a};

/// The parent is `key::owner`. "an" is Authorize.Net, "pp" PayPal.
namespace customer {
inline constexpr oz::string_id login{1};
inline constexpr oz::string_id password{2};
inline constexpr oz::string_id company{11};
inline constexpr oz::string_id city{12};
inline constexpr oz::string_id country{13};
inline constexpr oz::string_id email{21};
inline constexpr oz::string_id currency{22};
inline constexpr oz::u32_id timeZone{23};
inline constexpr oz::u32_id level{24};
inline constexpr oz::string_id publicId{27};
inline constexpr oz::string_id publicHost{29};
inline constexpr oz::string_id anLoginId{103};
inline constexpr oz::string_id anTransactionKey{104};
inline constexpr oz::string_id anMd5Value{105};
inline constexpr oz::bool_id anAllowed{106};
inline constexpr oz::string_id anTitle{107};
inline constexpr oz::bool_id anTestGateway{108};
inline constexpr oz::string_id anReturnUrl{109};
inline constexpr oz::bool_id anSecureResponse{110};
inline constexpr oz::string_id ppBusiness{120};
inline constexpr oz::bool_id ppAllowed{121};
inline constexpr oz::bool_id ppSecureResponse{122};
inline constexpr oz::bool_id ppAcceptPending{123};
inline constexpr oz::string_id ppReturnUrl{124};
inline constexpr oz::bool_id signupAllowed{131};
inline constexpr oz::u64_id objectAccess{140};
inline constexpr oz::bool_id backupAllowed{141};
inline constexpr oz::bool_id useParentGateways{142};
}  // namespace customer

namespace user {
inline constexpr oz::string_id name{101};
inline constexpr oz::string_id password{102};
inline constexpr oz::string_id callerId{103};
inline constexpr oz::string_id firstName{201};
inline constexpr oz::string_id lastName{202};
inline constexpr oz::string_id phone{203};
inline constexpr oz::string_id location{204};
inline constexpr oz::string_id email{205};
inline constexpr oz::string_id language{206};
inline constexpr oz::string_id comment{0xfe0009};
inline constexpr oz::be32_id address{402};
inline constexpr oz::u32_id sharedUsers{425};
inline constexpr oz::string_id wirelessPsk{441};
inline constexpr oz::string_id wirelessEncKey{442};
inline constexpr oz::u32_id wirelessEncAlgo{443};
// Computed by the service.
inline constexpr oz::u32_id uptimeUsed{521};
inline constexpr oz::u64_id downloadUsed{522};
inline constexpr oz::u64_id uploadUsed{523};
inline constexpr oz::bool_id active{526};
inline constexpr oz::be32_id lastAddress{528};
inline constexpr oz::string_id lastMac{529};
inline constexpr oz::u32_id actualProfileId{546};
inline constexpr oz::string_id actualProfileName{547};
inline constexpr oz::u32_id tillTime{548};
inline constexpr oz::u32_id timeLeft{550};
inline constexpr oz::u32_id actualProfileStart{601};
inline constexpr oz::u32_id actualProfileEnd{602};
inline constexpr oz::u32_id actualProfileLeft{604};
inline constexpr oz::u64_id downloadLimit{611};
inline constexpr oz::u64_id uploadLimit{612};
inline constexpr oz::u64_id transferLimit{613};
inline constexpr oz::u32_id uptimeLimit{614};
inline constexpr oz::string_id rateLimit{615};
inline constexpr oz::u32_id moneyPaid{701};
inline constexpr oz::u32_id moneyUsed{702};
inline constexpr oz::u32_id moneyLeft{703};
}  // namespace user

namespace userProfile {
inline constexpr oz::u32_id userId{1};
inline constexpr oz::u32_id profileId{2};
inline constexpr oz::u32_id purchaseId{3};
inline constexpr oz::u32_id price{4};
inline constexpr oz::u32_id validUntil{5};
inline constexpr oz::u32_id added{6};
inline constexpr oz::u32_id activated{7};
inline constexpr oz::u32_id state{8};
inline constexpr oz::u32_id endTime{9};
}  // namespace userProfile

/// The buyer is `key::userId`.
namespace purchase {
inline constexpr oz::u32_id time{1};
inline constexpr oz::string_id userName{2};
}  // namespace purchase

/// The payer is `key::userId`.
namespace payment {
inline constexpr oz::u32_id start{1};
inline constexpr oz::u32_id end{2};
inline constexpr oz::u32_id price{3};
inline constexpr oz::string_id currency{4};
inline constexpr oz::u32_id purchaseId{5};
inline constexpr oz::u32_id status{6};
inline constexpr oz::string_id result{8};
inline constexpr oz::u32_id method{9};
inline constexpr oz::string_id userName{10};
inline constexpr oz::string_id transactionKey{11};
}  // namespace payment

namespace limitation {
inline constexpr oz::u64_id download{1};
inline constexpr oz::u64_id upload{2};
inline constexpr oz::u64_id transfer{3};
inline constexpr oz::string_id rateLimit{4};
inline constexpr oz::u32_id uptime{5};
inline constexpr oz::string_id groupName{6};
inline constexpr oz::string_id ipPool{7};
inline constexpr oz::string_id name{15};
inline constexpr oz::string_id addressList{18};
}  // namespace limitation

namespace profile {
inline constexpr oz::string_id name{1};
inline constexpr oz::u32_id validity{2};
inline constexpr oz::u32_id startsAt{3};
inline constexpr oz::u32_id price{8};
inline constexpr oz::string_id nameForUser{9};
}  // namespace profile

namespace profilePart {
inline constexpr oz::u32_id profileId{1};
inline constexpr oz::u32_id limitationId{2};
inline constexpr oz::u32_id fromTime{3};
inline constexpr oz::u32_id tillTime{4};
inline constexpr oz::u32_id weekdays{5};
}  // namespace profilePart

namespace router {
inline constexpr oz::string_id name{0xfe0010};
inline constexpr oz::be32_id address{1};
inline constexpr oz::string_id secret{2};
inline constexpr oz::u32_id logEvents{3};
inline constexpr oz::u32_id useCoa{4};
inline constexpr oz::u32_id coaPort{5};
inline constexpr oz::u32_id timeZone{6};
// Counted by the service.
inline constexpr oz::u32_id broken{101};
inline constexpr oz::u32_id unknown{102};
inline constexpr oz::u32_id authorizations{111};
inline constexpr oz::u32_id authorizationFailures{112};
inline constexpr oz::u32_id accountings{121};
inline constexpr oz::u32_id accountingFailures{122};
inline constexpr oz::u32_id disconnectAcks{123};
inline constexpr oz::u32_id disconnectNaks{124};
inline constexpr oz::u32_id coaAcks{125};
inline constexpr oz::u32_id coaNaks{126};
}  // namespace router

/// The user is `key::userId`.
namespace session {
inline constexpr oz::u32_id nasPort{2};
inline constexpr oz::be32_id userAddress{5};
inline constexpr oz::be32_id routerAddress{6};
inline constexpr oz::string_id nasPortId{7};
inline constexpr oz::u32_id status{11};
inline constexpr oz::u32_id fromTime{12};
inline constexpr oz::u32_id tillTime{13};
inline constexpr oz::bool_id active{15};
inline constexpr oz::u32_id uptime{21};
inline constexpr oz::u64_id download{22};
inline constexpr oz::u64_id upload{23};
inline constexpr oz::string_id userName{101};
}  // namespace session

namespace log {
inline constexpr oz::u32_id nasPort{2};
inline constexpr oz::string_id callingStationId{4};
inline constexpr oz::be32_id userAddress{5};
inline constexpr oz::be32_id routerAddress{6};
inline constexpr oz::string_id nasPortId{7};
inline constexpr oz::string_id acctSessionId{8};
inline constexpr oz::u32_id status{11};
inline constexpr oz::u32_id time{12};
inline constexpr oz::string_id userName{13};
inline constexpr oz::string_id description{14};
}  // namespace log

namespace printTemplate {
inline constexpr oz::string_id name{1};
inline constexpr oz::string_id header{2};
inline constexpr oz::string_id row{3};
inline constexpr oz::string_id pageBreak{4};
inline constexpr oz::string_id footer{5};
inline constexpr oz::string_id fileExtension{6};
}  // namespace printTemplate

namespace timeTraffic {
inline constexpr oz::u64_id upload{1};
inline constexpr oz::u64_id download{2};
inline constexpr oz::u64_id transfer{3};
inline constexpr oz::u32_id uptime{4};
inline constexpr oz::string_id name{6};
}  // namespace timeTraffic

/// Settings and style values.
namespace nameValue {
inline constexpr oz::string_id name{1};
inline constexpr oz::string_id value{2};
}  // namespace nameValue

}  // namespace varnel::key
