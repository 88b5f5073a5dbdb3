#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbservice/Request.h"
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

    void receive(Request request);
    void verify(Request const& request, Callback const& callback, Verification question);
    void book(Request const& request, Callback const& callback);
    Answer apply(Callback const& callback);
    Result<Checkout> find(Callback const& callback);

    void bookDeferred();
    void timeOutStarted();

    Service& service_;
    PayPalGateway payPal_;
    AuthorizeNetGateway authorizeNet_;
    /// Genuine callbacks that the database could not take, as during a rebuild. Authorize.Net never repeats one.
    std::vector<Callback> deferred_;
    HttpPoster poster_;
};

}  // namespace varnel::db
