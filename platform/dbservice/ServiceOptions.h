#pragma once

#include <string>

#include "platform/base/IPAddr.h"

namespace varnel::db {

/// The directory for archives and installed languages, below the data directory.
inline constexpr char const* kPackageDirName = "pckg";

struct GatewayUrls {
    std::string payPal = "https://www.paypal.com/cgi-bin/webscr";
    std::string payPalVerify = "https://ipnpb.paypal.com/cgi-bin/webscr";
    std::string authorizeNet = "https://secure2.authorize.net/gateway/transact.dll";
    std::string authorizeNetTest = "https://test.authorize.net/gateway/transact.dll";
};

struct ServiceOptions {
    std::string dataDir = "./data";
    /// Where authorisation is answered; accounting is on the next port.
    Endpoint radius{IPAddr{0x7f000001}, 1812};
    /// The first administrator's password, used only when the database is new.
    std::string initialPassword;
    /// Whether the web server can be reached from other machines, which calls for a warning while an administrator
    /// has no password.
    bool isWebExposed = false;
    GatewayUrls gateways;
};

}  // namespace varnel::db
