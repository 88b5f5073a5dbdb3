// The bytes that arrive on the service's socket: every frame is decoded, dispatched, and must be answered once.

#include <future>

#include "platform/dbservice/Service.h"
#include "platform/message/Wire.h"
#include "tests/fuzz/Site.h"
#include "tests/fuzz/Target.h"

namespace varnel::test {
namespace {

oz::message throughWire(oz::message const& message) {
    oz::FrameReader reader;
    reader.feed(oz::encodeFrame(1, message));
    auto frame = reader.next();
    EXPECT_TRUE(frame && frame->body);
    return std::move(*frame->body);
}

void dispatch(Site& site, oz::message const& body) {
    // Shared, because a promise can't be copied while the reply that holds it may be. It also
    // counts the answers: a second set_value would throw, and without a first one the wait below
    // would never end.
    auto const answered = std::make_shared<std::promise<void>>();
    auto const done = answered->get_future();
    auto const reply = [answered](db::Answer const& answer) {
        // An answer must survive encoding and decoding unchanged, and a failure must come with a
        // text.
        EXPECT_TRUE(answer.ok() ? throughWire(*answer) == *answer : !answer.status().text.empty());
        answered->set_value();
    };
    site.inside([&](db::Service& service) {
        service.dispatch({.body = body, .reply = reply, .isAbandoned = std::make_shared<std::atomic<bool>>()});
    });
    done.wait();
}

}  // namespace

void fuzz(std::string_view input) {
    Site& site = Site::fresh();
    oz::FrameReader reader;
    // Feeding the input in two halves makes the reader keep a frame that is cut in the middle: 9
    // bytes arrive as 4 and then 5.
    for (std::string_view const piece : {input.substr(0, input.size() / 2), input.substr(input.size() / 2)}) {
        reader.feed(piece);
        while (auto const frame = reader.next()) {
            // Without a body there is no message to dispatch, but the frames after it are still
            // read.
            if (!frame->body)
                continue;
            EXPECT_TRUE(throughWire(*frame->body) == *frame->body);
            if (frame->body->get(key::destination) == std::vector<std::uint32_t>{kDatabaseService, handler::database})
                site.spoil();
            dispatch(site, *frame->body);
        }
    }
}

}  // namespace varnel::test
