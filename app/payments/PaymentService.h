#pragma once

#include <cstdint>
#include <string>

#include "app/payments/PaymentGateway.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/services/Service.h"

namespace varnel {

/// Takes the gateways' callbacks, has the database service check and book them, and answers the gateway.
///
/// Anybody can call it, and it never has a session. Each callback that it passes on is a change event, fired outside
/// any session, whose source is the `Payment` as it now stands, or null when that is not known.
class PaymentService : public Service, public ChangeListenerSupport {
public:
    std::string_view getClass() const override { return "PaymentService"; }
    std::string_view getID() const override { return kPaymentServiceId; }

    /// Null while none is registered.
    static PaymentService* find();
    /// Empty outside a request.
    static std::string getUrl() { return urlOf(kPaymentServiceId); }

    void service(Connection& connection) override;

private:
    struct Answer {
        std::string page;
        int status = httpStatus::ok;
    };

    Answer parseGatewayResponse(Request const& request);
    Answer sendParseCmd(std::uint32_t method, std::string const& post);
};

}  // namespace varnel
