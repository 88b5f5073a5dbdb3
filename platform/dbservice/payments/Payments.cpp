/*
 * Starts online payments and books what the gateways report about them. A start request passes
 * through prepare and the gateway's obstacle check before a checkout is stored and the gateway's
 * form is returned. A callback goes from receive, by way of verify if its gateway has to be asked,
 * to book and apply; find and judge run in receive and again inside the booking transaction. On a
 * tick, deferred callbacks are retried and then overdue payments are timed out. verifying_ and
 * waryUntil_ decide whether a sender is kept waiting for a verification.
 */
#include "platform/dbservice/payments/Payments.h"

#include "platform/base/Encoding.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/dbservice/Service.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

constexpr std::size_t kKeyLength = 20;
constexpr Time kTimeToPay = kDay;
constexpr Time kWaryTime = 60;
constexpr std::size_t kMaxCallbackSize = 32 << 10;
// A callback beyond this number is not kept, though its sender still gets the error.
constexpr std::size_t kMaxDeferred = 256;

Status forged() {
    return {error::notPermitted, "the payment gateway does not vouch for this notification"};
}

Status unchecked() {
    return {error::noConnection, "the notification could not be checked with the payment gateway"};
}

Status unknownMethod() {
    return {error::invalidRequest, "there is no gateway for this payment method"};
}

// Failures that lie in the store and not in the callback, so book keeps the callback for another
// try. Other refusals, such as an unknown payment, are final.
bool isStorageFailure(Status const& status) {
    return status.code == error::busy || status.code == error::failed;
}

oz::message describe(GatewayForm const& form, std::uint32_t paymentId) {
    oz::message reply;
    reply.insert(key::id, paymentId).insert(key::checkout::formAction, form.action);
    // The fields become two parallel lists: the name at an index belongs to the value at the same
    // index, so both must be filled together.
    for (auto const& [name, value] : form.fields) {
        reply[key::checkout::formNames].push_back(name);
        reply[key::checkout::formValues].push_back(value);
    }
    return reply;
}

Answer describe(Standing const& standing) {
    return oz::message().insert(key::callback::resultText, standing.result);
}

/// For a callback whose sender has had its answer.
Request unanswered() {
    return {.reply = [](Answer const&) {}};
}

/// The buyer's page is built from the customer and the payment, also after a refusal.
Request naming(Request request, Checkout const& checkout) {
    // The ids are copied because the reply may run after a verification, when the caller's
    // checkout is gone.
    request.reply = [send = request.reply, merchantId = checkout.merchantId,
                     paymentId = checkout.order.paymentId](Answer answer) {
        // A refusal is turned into a message here, so code that needs the bare status must wrap
        // this reply from the outside, as book does.
        oz::message reply = answer.ok() ? *answer : oz::errorMsg(answer.status().code, answer.status().text);
        send(reply.insert(key::callback::customerId, merchantId).insert(key::callback::paymentId, paymentId));
    };
    return request;
}

}  // namespace

Payments::Payments(Service& service)
    : service_(service),
      payPal_(service.options().gateways.payPal, service.options().gateways.payPalVerify),
      authorizeNet_(service.options().gateways.authorizeNet, service.options().gateways.authorizeNetTest) {
    service.on(handler::payments, command::startPayment, [this](Request const& request) {
        service_.transact(service_.mainStore(), request, [&] { return start(request); });
    });
    // Unlike a start, a callback is not handled inside one transaction: it may have to wait for
    // the gateway, and book opens a transaction once the outcome is known.
    service.on(handler::payments, command::gatewayCallback, [this](Request const& request) { receive(request); });
    service.onTick([this] {
        // Deferred callbacks go first, so that a payment already reported by its gateway gets its
        // chance to be booked before it is timed out.
        bookDeferred();
        timeOutStarted();
    });
}

// Null for an unknown method. start and find test for that; receive and judge use the result at
// once because find has already refused such a method.
Gateway const* Payments::gateway(std::uint32_t method) const {
    switch (method) {
    case paymentMethod::payPal: return &payPal_;
    case paymentMethod::authorizeNet: return &authorizeNet_;
    default: return nullptr;
    }
}

Answer Payments::start(Request const& request) {
    Result<Checkout> checkout = prepare(request);
    if (!checkout.ok())
        return checkout.status();
    Gateway const* const chosen = gateway(checkout->method);
    if (!chosen)
        return unknownMethod();

    oz::message const merchant = readMerchant(service_.database(), checkout->merchantId);
    if (std::string obstacle = chosen->findObstacle(merchant, checkout->order); !obstacle.empty())
        return Status{error::invalidRequest, std::move(obstacle)};
    // Nothing is stored until the checks have passed, so a refused start leaves no payment behind.
    // The form is composed after the insert because prepare leaves paymentId unset.
    checkout->insert(service_.database());
    return describe(chosen->composeForm(merchant, checkout->order), checkout->order.paymentId);
}

Result<Checkout> Payments::prepare(Request const& request) {
    Caller const& caller = request.caller;
    if (!caller.isSubscriber() || caller.isForAllCustomers || request.body.get(key::checkout::userId) != caller.userId)
        return Status{error::notPermitted, "a payment can be started only by the subscriber who pays"};
    Profile const* const profile = caller.catalog->profile(request.body.get(key::checkout::profileId));
    // A profile that the caller is not offered gets the same answer as one that does not exist.
    if (!profile || !caller.catalog->offers(caller.customerId, ObjectKind::Profiles, profile->ownerId))
        return Status{error::unknownId, "the profile does not exist"};

    Order order{.key = getRndString(kKeyLength),
                .time = static_cast<std::uint32_t>(service_.now()),
                .returnUrl = request.body.get(key::checkout::returnUrl),
                .notifyUrl = request.body.get(key::checkout::notifyUrl)};
    // Name, price and currency are read from the database and not from the request, so the buyer
    // cannot choose what to pay. An empty name_for_user falls back to the plain name.
    constexpr std::string_view kOffer = R"sql(
        SELECT iif(name_for_user = '', name, name_for_user), price, trim(currency)
        FROM profiles JOIN customers ON customers.id = owner_id WHERE profiles.id = ?)sql";
    service_.database().query(kOffer, profile->id).next(order.item, order.price, order.currency);
    if (order.price == 0)
        return Status{error::invalidRequest, "this profile is not for sale"};

    return Checkout{.order = std::move(order),
                    .method = request.body.get(key::payment::method),
                    .merchantId = findMerchant(service_.database(), profile->ownerId),
                    .profileId = profile->id,
                    .userId = caller.userId};
}

void Payments::receive(Request const& request) {
    std::string const& post = request.body.get(key::callback::post);
    // Checked before the post is parsed. The limit is 32 << 10, or 32768 bytes, and a post of
    // exactly that size still passes.
    if (post.size() > kMaxCallbackSize)
        return request.reply(Status{error::invalidRequest, "the notification is too long"});

    Callback const callback{request.body.get(key::payment::method), parseForm(post)};
    Result<Checkout> const checkout = find(callback);
    if (!checkout.ok())
        return request.reply(checkout.status());

    auto question = gateway(callback.method)->verification(post);
    // No question has to be asked here: judge, called by apply, learns from the gateway's read
    // whether the callback is forged.
    if (!question)
        return book(naming(request, *checkout), callback);

    Result<Standing> const next = judge(callback, *checkout);
    if (!next.ok())
        return request.reply(next.status());
    // Nothing is written here, but the answer still goes through a transaction of the main store,
    // so it is given on the same terms as that of a booking.
    if (*next == checkout->standing)
        return service_.transact(service_.mainStore(), naming(request, *checkout), [&] { return describe(*next); });

    // Every browser waits while the web process does, and a buyer can make up callbacks without end. So it is kept
    // waiting only while the gateway answers promptly, and with yes for this payment: a buyer who forges callbacks
    // for their own payment holds up nobody else's. The callback is booked either way.
    std::uint32_t const paymentId = checkout->order.paymentId;
    if (verifying_ == 0 && !isWary(paymentId))
        return verify(naming(request, *checkout), callback, paymentId, std::move(*question));
    // The sender is answered before the verification starts, hence the empty reply passed on: the
    // same request must not be answered twice.
    naming(request, *checkout).reply(Status{error::busy, "the notification is being checked with the payment gateway"});
    verify(unanswered(), callback, paymentId, std::move(*question));
}

bool Payments::isWary(std::uint32_t paymentId) const {
    auto const found = waryUntil_.find(paymentId);
    return found != waryUntil_.end() && service_.now() < found->second;
}

void Payments::beWary(std::uint32_t paymentId) {
    Time const now = service_.now();
    // Expired entries go whenever one is added, so the map does not grow with each payment ever
    // doubted. An entry made at 1000 keeps isWary true up to 1059 and can be erased from 1060 on.
    std::erase_if(waryUntil_, [now](auto const& entry) { return entry.second <= now; });
    waryUntil_[paymentId] = now + kWaryTime;
}

void Payments::verify(Request const& request, Callback const& callback, std::uint32_t paymentId,
                      Verification question) {
    // This goes on after the web process has stopped waiting.
    auto const conclude = [=, this](std::optional<std::string> const& answer) {
        --verifying_;
        if (answer && trim(*answer) == question.confirmation)
            return book(request, callback);
        // A denial, an unrecognised answer and no answer at all make the payment wary alike, but
        // only the denial is reported as forged.
        beWary(paymentId);
        request.reply(answer && trim(*answer) == question.denial ? forged() : unchecked());
    };
    auto const done = [conclude, this](std::optional<std::string> answer) {
        service_.post([conclude, answer = std::move(answer)] { conclude(answer); });
    };
    // Counted only if the poster took the question, to match the decrement in conclude. A question
    // that could not be sent does not make the payment wary.
    if (poster_.post(question.url, std::move(question.body), done))
        ++verifying_;
    else
        request.reply(unchecked());
}

void Payments::book(Request const& request, Callback const& callback) {
    Request watched = request;
    // Looks at the bare status before passing it on. A callback kept for later is still answered
    // with the error, and a retry that fails in the same way comes through here and is queued
    // again.
    watched.reply = [this, callback, send = request.reply](Answer answer) {
        if (!answer.ok())
            tdout("Payments::book() {}", answer.status().text);
        if (isStorageFailure(answer.status()) && deferred_.size() < kMaxDeferred)
            deferred_.push_back(callback);
        send(std::move(answer));
    };
    service_.transact(service_.mainStore(), watched, [&] { return apply(callback); });
}

Answer Payments::apply(Callback const& callback) {
    // Read anew: another callback may have been booked while this one was being verified.
    Result<Checkout> const checkout = find(callback);
    if (!checkout.ok())
        return checkout.status();

    Result<Standing> judged = judge(callback, *checkout);
    if (!judged.ok())
        return judged.status();

    Standing& next = *judged;
    // The profile is given only on the step into approved. A repeated callback finds the payment
    // approved already and gives nothing a second time.
    if (next.status == paymentStatus::approved && checkout->standing.status != paymentStatus::approved) {
        if (checkout->userId != kNoId && service_.catalog()->profile(checkout->profileId)) {
            service_.accounts().giveProfile(checkout->userId, checkout->profileId, checkout->purchaseId,
                                            checkout->order.price);
        } else {
            // The payment is still booked as approved; the note joins the result text that goes
            // into the update and the reply.
            appendJoined(next.result, "; ", "no profile was given, since it or the user had been removed");
        }
    }
    if (next != checkout->standing)
        checkout->update(service_.database(), next, service_.now());
    return describe(next);
}

Result<Standing> Payments::judge(Callback const& callback, Checkout const& checkout) {
    Database& database = service_.database();
    oz::message const merchant = readMerchant(database, checkout.merchantId);
    Notice notice = gateway(callback.method)->read(callback.fields, merchant, checkout.order);
    // One transaction pays for one payment only, so an approval reused for a second payment counts
    // as a mismatch.
    if (checkout.isTakenByAnother(database, notice.transactionId))
        notice = {Notice::Kind::Mismatch, "The transaction belongs to another payment"};
    // Checked before the notice is used: after a failed query the merchant or the answer about the
    // transaction may be wrong, and a genuine callback could be booked as a failed payment.
    if (database.hasFailed())
        return database.takeFailure();
    if (notice.kind == Notice::Kind::Forged)
        return forged();
    return checkout.standing.after(notice);
}

Result<Checkout> Payments::find(Callback const& callback) {
    Gateway const* const sender = gateway(callback.method);
    if (!sender)
        return unknownMethod();
    Database& database = service_.database();
    if (auto checkout = Checkout::find(database, callback.method, sender->paymentKey(callback.fields)))
        return std::move(*checkout);
    // A failed lookup must not pass for a missing payment: book keeps a callback after a storage
    // failure but not one whose payment is unknown.
    return database.hasFailed() ? database.takeFailure() : Status{error::unknownId, "the payment does not exist"};
}

void Payments::bookDeferred() {
    // The list is emptied before the loop because book may append to it again while the loop runs.
    for (Callback const& callback : std::exchange(deferred_, {}))
        book(unanswered(), callback);
}

void Payments::timeOutStarted() {
    // The status is spelled out so that the index of started payments applies.
    static std::string const overdue = fmt::format(
        "status = {} AND start_time <= ?1 AND EXISTS (SELECT 1 FROM checkouts WHERE payment_id = payments.id)",
        std::uint32_t{paymentStatus::started});

    Database& database = service_.database();
    // A payment is due from exactly kTimeToPay after its start. Started payments without a row in
    // checkouts are left alone.
    Time const startedBy = service_.now() - kTimeToPay;
    // A plain read comes first, so that a tick with nothing due opens no transaction.
    bool const isDue = database.number("SELECT 1 FROM payments WHERE " + overdue, startedBy) != 0;
    if (!database.takeFailure().ok() || !isDue)
        return;
    // After a failure the next tick tries again.
    static_cast<void>(service_.mainStore().transact([&] {
        // The shared condition holds ?1, so startedBy is the first argument of both statements,
        // although ?2 and ?3 come earlier in this text.
        database.run("UPDATE payments SET status = ?2, end_time = ?3 WHERE " + overdue, startedBy,
                     paymentStatus::timeout, service_.now());
        return Status{};
    }));
}

}  // namespace varnel::db
