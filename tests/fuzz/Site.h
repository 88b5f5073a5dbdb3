#pragma once

#include <map>

#include "platform/dbservice/storage/Store.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {

/// A service with a few records of every kind, which each input finds in the same state.
///
/// The users 1 to 3 are "ann", whose profile has limits and who has a session, "bob", who is bound at his first logon
/// and whose profiles wait for it, and "cid", who belongs to the customer "reseller". Ann has started to buy profile 1
/// through each gateway; the payments' keys are their `paymentMethod`s.
class Site : public TestService {
public:
    /// Every password and secret.
    static constexpr char const* kSecret = "secret";
    static constexpr std::uint32_t kPrice = 1250;

    /// The one site of the process, rid of what earlier inputs have changed.
    static Site& fresh();

    /// Has the next `fresh` start the service anew, for an input that may change more than records.
    void spoil() { isSpoilt_ = true; }
    /// Lists every kind of record, whatever the answers are.
    void readEverything();
    /// The main database as each input finds it.
    std::string pristineDatabase() const;

private:
    explicit Site(db::ServiceOptions options);

    void fill();
    void restart();
    void rewind(db::Service& service);

    TempDir pristine_;
    bool isSpoilt_ = true;
    std::map<db::Store*, std::vector<std::string>> rewinds_;
    std::map<db::Store*, std::int64_t> changesSeen_;
};

}  // namespace varnel::test
