#pragma once

#include <fmt/core.h>

#include <string_view>

// The debug stream: standard error, written only with --trace. Any thread may trace. Never trace a secret.

namespace varnel {

void setTracing(bool enabled);
bool isTracing();

/// Writes one line whole. Control characters are shown as '?', so a traced value cannot forge a line.
void writeTraceLine(std::string_view line);

/// Traces one formatted line; costs next to nothing while tracing is off.
template <typename... Args>
void tdout(fmt::format_string<Args...> format, Args&&... args) {
    if (isTracing())
        writeTraceLine(fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace varnel
