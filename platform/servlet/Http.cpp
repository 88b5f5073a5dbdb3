#include "platform/servlet/Http.h"

#include <algorithm>

#include "platform/base/Pattern.h"

namespace varnel {

void Headers::addHeader(std::string_view name, std::string_view value, bool replace) {
    if (replace)
        std::erase_if(entries_, [&](auto const& entry) { return equalsIgnoringCase(entry.first, name); });
    std::string line(value);
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    entries_.emplace_back(name, std::move(line));
}

std::string_view Headers::get(std::string_view name) const {
    for (auto const& [entryName, value] : entries_) {
        if (equalsIgnoringCase(entryName, name))
            return value;
    }
    return {};
}

std::string_view Request::getParameter(std::string_view name) const {
    auto const entry = parameters.find(name);
    return entry == parameters.end() ? std::string_view() : entry->second;
}

std::string_view Request::getCookie(std::string_view name) const {
    for (std::string_view cookie : split(headers.get("Cookie"), ';')) {
        cookie = trim(cookie);
        if (cookie.starts_with(name) && cookie.substr(name.size()).starts_with('='))
            return cookie.substr(name.size() + 1);
    }
    return {};
}

std::string_view Request::getDstHost() const {
    std::string_view const host = headers.get("Host");
    return regExpMatch(host, R"(^([A-Za-z0-9._-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?$)") ? host : std::string_view();
}

void Response::setAttachment(std::string_view fileName) {
    auto const isUnsafe = [](unsigned char c) {
        return c < ' ' || c > '~' || std::string_view(R"("\/%;:*?<>|)").find(static_cast<char>(c)) != std::string::npos;
    };
    std::string name(fileName);
    std::replace_if(name.begin(), name.end(), isUnsafe, '_');
    headers.addHeader("Content-Disposition", "attachment; filename=\"" + name + '"', true);
}

void Response::setError(int errorStatus, std::string_view text) {
    status = errorStatus;
    setContentType(contenttype::plain);
    body = std::string(text) + '\n';
    file.clear();
}

void Response::redirectTo(std::string_view location) {
    status = httpStatus::seeOther;
    headers.addHeader("Location", location, true);
}

}  // namespace varnel
