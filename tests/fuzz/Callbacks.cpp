// The gateways' callbacks, from the web server's POST to the booking.
//
// Each line of an input is one callback: the digit of its payment method, then its form. PayPal confirms everything,
// and a form without an MD5 hash gets the right one. The line "sha2" gives the merchant a signature key.

#include <fmt/core.h>

#include "app/core/servlet/VarnelServlet.h"
#include "app/payments/PaymentGateway.h"
#include "platform/base/Encoding.h"
#include "platform/base/ValueTexts.h"
#include "platform/dbservice/Digest.h"
#include "tests/fuzz/Site.h"
#include "tests/fuzz/Target.h"
#include "tests/support/Assets.h"
#include "tests/support/app/ServiceLink.h"
#include "tests/support/toolkit/TestTab.h"

namespace varnel::test {
namespace {

constexpr std::size_t kSignatureKeyDigits = 128;

std::size_t countApproved(Site& site) {
    return site.list(handler::payments, fields(key::payment::status, paymentStatus::approved)).size();
}

std::string withHash(std::string_view post) {
    StringMap form = parseForm(post);
    auto const hash = db::md5(fmt::format("{}login{}{}", Site::kSecret, form["x_trans_id"], form["x_amount"]));
    return fmt::format("x_MD5_Hash={}&{}", toHex(hash), post);
}

bool paysInFull(std::string_view post) {
    StringMap form = parseForm(post);
    return money2u(form["mc_gross"]) == Site::kPrice || money2u(form["x_amount"]) == Site::kPrice;
}

}  // namespace

void fuzz(std::string_view input) {
    Site& site = Site::fresh();
    useAssets(site.packageDir());
    ServiceLink link(site);
    VarnelServlet servlet;
    TestTab gateway(servlet, link);
    std::size_t const profilesAtStart = site.list(handler::userProfiles).size();

    bool hasPaid = false;
    for (std::string_view const line : split(input, '\n')) {
        if (line == "sha2") {
            site.set(handler::customers, Site::kAdminId,
                     fields(key::customer::anMd5Value, std::string(kSignatureKeyDigits, 'a')));
        } else if (!line.empty()) {
            auto const url = fmt::format("/user?serviceId={}&method={}", kPaymentServiceId, line.front());
            EXPECT_EQ(gateway.post(url, withHash(line.substr(1))).body.find(kInjectedTag), std::string::npos);
            hasPaid |= paysInFull(line.substr(1));
        }
    }
    std::size_t const approved = countApproved(site);
    EXPECT_TRUE(hasPaid || approved == 0);
    EXPECT_EQ(site.list(handler::userProfiles).size(), profilesAtStart + approved);
    servlet.onShutdown(link);
}

}  // namespace varnel::test
