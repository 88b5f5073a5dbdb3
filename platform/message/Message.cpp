#include "platform/message/Message.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Strings.h"
#include "platform/base/Trace.h"

namespace oz {
namespace {

std::string describeValue(std::integral auto number) {
    return fmt::format("{}", number);
}

std::string describeValue(std::string const& text) {
    return fmt::format("<{} bytes>", text.size());
}

std::string describeValue(message const& nested) {
    return nested.describe();
}

template <typename T>
std::string describeValue(std::vector<T> const& elements) {
    std::string text;
    for (T const& element : elements)
        varnel::appendJoined(text, ", ", describeValue(element));
    return '[' + text + ']';
}

}  // namespace

void message::merge(message const& other) {
    for (field const& entry : other.fields_)
        set(entry);
}

message::value const* message::find(std::uint32_t key) const {
    for (field const& entry : fields_) {
        if (entry.key == key)
            return &entry.content;
    }
    return nullptr;
}

void message::set(field entry) {
    if (value* const existing = find(entry.key))
        *existing = std::move(entry.content);
    else
        fields_.push_back(std::move(entry));
}

void message::erase(std::uint32_t key) {
    std::erase_if(fields_, [&](field const& entry) { return entry.key == key; });
}

bool message::operator==(message const& other) const {
    auto const isShared = [&](field const& entry) {
        value const* const theirs = other.find(entry.key);
        return theirs && *theirs == entry.content;
    };
    return fields_.size() == other.fields_.size() && std::all_of(fields_.begin(), fields_.end(), isShared);
}

std::string message::describe() const {
    std::string text;
    for (field const& entry : fields_) {
        std::string const content = std::visit([](auto const& any) { return describeValue(any); }, entry.content);
        varnel::appendJoined(text, ", ", fmt::format("{:#x}={}", entry.id(), content));
    }
    return '{' + text + '}';
}

void message::dump(std::string const& prefix) const {
    if (varnel::isTracing())
        varnel::writeTraceLine(prefix + describe());
}

}  // namespace oz
