#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace varnel {

// What the server has the browser do, once, with the answer to the current request.

struct BrowserOpenWindowCommand {
    std::string url;
    std::string windowName;
    std::string features;
};

/// Submits a form to another site, in the same tab.
class PostForm {
public:
    void setMethod(std::string method) { method_ = std::move(method); }
    void setAction(std::string url) { action_ = std::move(url); }
    void addData(std::string name, std::string value) { data_.emplace_back(std::move(name), std::move(value)); }

    std::string const& getMethod() const { return method_; }
    std::string const& getAction() const { return action_; }
    std::vector<std::pair<std::string, std::string>> const& getData() const { return data_; }

private:
    std::string method_;
    std::string action_;
    std::vector<std::pair<std::string, std::string>> data_;
};

using Command = std::variant<BrowserOpenWindowCommand, PostForm>;

}  // namespace varnel
