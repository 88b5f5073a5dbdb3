/*
 * Turns a request of the tests' browser into an HTTP fetch from the origin, passing on its cookie,
 * and keeps the time that the fetch took until the next one replaces it.
 */
#include "bench/RemoteServlet.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "bench/Figure.h"
#include "platform/base/Encoding.h"
#include "tests/support/http/HttpClient.h"

namespace varnel::bench {

Response RemoteServlet::forward(Request const& request) {
    std::string query;
    for (auto const& [name, value] : request.parameters)
        appendJoined(query, "&", name + '=' + urlEncode(value));
    std::string url = origin_ + '/' + request.basePath;
    appendJoined(url, "/", request.subPath);
    appendJoined(url, "?", query);

    test::FetchOptions options{.headers = {fmt::format("Cookie: {}", request.headers.get("Cookie"))}, .from = from_};
    if (request.method == "POST")
        options.body = request.body;

    auto const start = Clock::now();
    Response response = test::fetch(url, options);
    lastMilliseconds_ = millisecondsSince(start);
    // An answer other than 200 fails the test, but is still handed to the browser.
    EXPECT_EQ(response.status, httpStatus::ok) << url;
    return response;
}

}  // namespace varnel::bench
