/*
 * Sends one HTTP request through libcurl and gathers the answer in a `Response`. While
 * `curl_easy_perform` blocks, libcurl hands the pieces to `takeBody` and `takeHeader`, which reach
 * that `Response` through the user pointer.
 */
#include "tests/support/http/HttpClient.h"

#include <curl/curl.h>

namespace varnel::test {
namespace {

constexpr long kTimeoutSeconds = 20;

// The body may come in several pieces, hence the append. Returning anything but `size` would make
// libcurl abort the transfer.
std::size_t takeBody(char* data, std::size_t, std::size_t size, void* response) {
    static_cast<Response*>(response)->body.append(data, size);
    return size;
}

std::size_t takeHeader(char* data, std::size_t, std::size_t size, void* response) {
    std::string_view const line(data, size);
    // The status line and the blank line that ends the head have no colon and are passed over.
    if (std::size_t const colon = line.find(':'); colon != line.npos)
        static_cast<Response*>(response)->headers.addHeader(line.substr(0, colon), trim(line.substr(colon + 1)));
    return size;
}

}  // namespace

Response fetch(std::string const& url, FetchOptions const& options) {
    Response response;
    curl_slist* headers = nullptr;
    for (std::string const& header : options.headers)
        headers = curl_slist_append(headers, header.c_str());

    CURL* const curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // An empty string turns off proxies, also those named in environment variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs ? options.timeoutMs : kTimeoutSeconds * 1000);
    // The prefix makes libcurl read the rest as a host or address, never as the name of a network
    // interface.
    std::string const from = "host!" + options.from;
    if (!options.from.empty())
        curl_easy_setopt(curl, CURLOPT_INTERFACE, from.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    if (!options.trustedCertFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.trustedCertFile.c_str());
    if (options.body) {
        // libcurl does not copy this data, so `options.body` must stay unchanged until the
        // transfer is over. The explicit size keeps zero bytes in the body.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(options.body->size()));
    }

    long status = 0;
    curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return response;
}

}  // namespace varnel::test
