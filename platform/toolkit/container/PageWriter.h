#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/toolkit/container/EventGate.h"
#include "platform/toolkit/session/SessionState.h"

// What the browser receives. A page and an answer both end in the element "state", which holds all that is not a
// component: the numbers that the next request quotes, the title, the result line, the focus and the commands.

namespace varnel {

struct AnswerFacts {
    std::string_view token;
    std::uint64_t turn = 0;
    SessionTime now;
    EventOutcome outcome = EventOutcome::Applied;
};

/// The whole document. Empties the session's outbox.
std::string writePage(SessionState& session, AnswerFacts const& facts);

/// The components that have changed since `knownRevision`, one after the other. Empties the session's outbox.
std::string writeAnswer(SessionState& session, AnswerFacts const& facts, std::uint64_t knownRevision);

}  // namespace varnel
