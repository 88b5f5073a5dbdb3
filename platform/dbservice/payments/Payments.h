#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/accounting/Period.h"
#include "platform/dbservice/payments/AuthorizeNetGateway.h"
#include "platform/dbservice/payments/Checkout.h"
#include "platform/dbservice/payments/HttpPoster.h"
#include "platform/dbservice/payments/PayPalGateway.h"

namespace varnel::db {

class Service;

/// Online payments, from the gateway's form to the profile that was paid for.
///
/// The reply to a callback is an error unless the gateway vouched for it and what it says is on disk, so a gateway
/// that repeats its callbacks goes on until then. A genuine callback for the wrong amount or receiver is no error: it
/// is booked as a failed payment, and repeating it would change nothing.
///
/// A callback that would change nothing needs nobody to vouch for it. That is how the repetition of one whose
/// verification took too long for its reply gets a good answer.
class Payments {
public:
    explicit Payments(Service& service);

private:
    struct Callback {
        std::uint32_t method = 0;
        StringMap fields;
    };

    Gateway const* gateway(std::uint32_t method) const;

    Answer start(Request const& request);
    Result<Checkout> prepare(Request const& request);

    void receive(Request const& request);
    void verify(Request const& request, Callback const& callback, std::uint32_t paymentId, Verification question);
    /// Whether a verification of this payment ended without the gateway's yes a short while ago.
    bool isWary(std::uint32_t paymentId) const;
    void beWary(std::uint32_t paymentId);
    void book(Request const& request, Callback const& callback);
    Answer apply(Callback const& callback);
    Result<Checkout> find(Callback const& callback);
    /// Where the payment stands if the gateway did send the callback.
    Result<Standing> judge(Callback const& callback, Checkout const& checkout);

    void bookDeferred();
    void timeOutStarted();

    Service& service_;
    PayPalGateway payPal_;
    AuthorizeNetGateway authorizeNet_;
    /// Genuine callbacks that the database could not take, as during a rebuild. Authorize.Net never repeats one.
    std::vector<Callback> deferred_;
    std::size_t verifying_ = 0;
    /// Until when the verifications of a payment are not waited for, because one ended without the gateway's yes.
    std::unordered_map<std::uint32_t, Time> waryUntil_;
    HttpPoster poster_;
};

}  // namespace varnel::db
