#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Strings.h"

namespace varnel {

namespace httpStatus {
enum : int {
    ok = 200,
    seeOther = 303,
    notModified = 304,
    badRequest = 400,
    forbidden = 403,
    notFound = 404,
    methodNotAllowed = 405,
    conflict = 409,
    gone = 410,
    tooLarge = 413,
    serverError = 500,
    unavailable = 503,
};
}  // namespace httpStatus

namespace contenttype {
inline constexpr std::string_view html = "text/html; charset=utf-8";
inline constexpr std::string_view plain = "text/plain; charset=utf-8";
inline constexpr std::string_view csv = "text/csv; charset=utf-8";
inline constexpr std::string_view css = "text/css; charset=utf-8";
inline constexpr std::string_view script = "text/javascript; charset=utf-8";
inline constexpr std::string_view json = "application/json";
inline constexpr std::string_view binary = "application/octet-stream";
}  // namespace contenttype

/// HTTP headers. Names are compared without regard to case.
class Headers {
public:
    /// Adds a header, or with `replace` puts it in place of those of that name. Line breaks in the value are dropped.
    void addHeader(std::string_view name, std::string_view value, bool replace = false);

    /// The first value of that name; empty when there is none.
    std::string_view get(std::string_view name) const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

struct Request {
    std::string method;
    std::string basePath;  ///< The first component of the path: "user" in /user/acme.
    std::string subPath;   ///< What follows it, decoded and without the leading '/': "acme".
    StringMap parameters;  ///< Of the query, decoded.
    Headers headers;
    std::string body;
    std::string remoteHost;
    bool secure = false;

    /// Empty when absent.
    std::string_view getParameter(std::string_view name) const;
    std::string_view getCookie(std::string_view name) const;
    /// The host, with its port, that the client asked for; empty when it named none or a malformed one.
    std::string_view getDstHost() const;
};

struct Response {
    int status = httpStatus::ok;
    Headers headers;
    std::string body;
    /// The device path of a file to send in place of the body. It is streamed; a missing one is "not found".
    std::string file;

    void setContentType(std::string_view type) { headers.addHeader("Content-Type", type, true); }
    /// Has the browser save the response under that name, made safe for the header.
    void setAttachment(std::string_view fileName);
    /// Makes this a refusal with a line of plain text.
    void setError(int errorStatus, std::string_view text);
    void redirectTo(std::string_view location);
};

}  // namespace varnel
