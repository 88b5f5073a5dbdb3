/*
 * Writes debug lines to standard error behind a switch that any thread may read.
 */
#include "platform/base/Trace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace varnel {
namespace {

std::atomic<bool> tracing = false;

}  // namespace

void setTracing(bool enabled) {
    tracing = enabled;
}

bool isTracing() {
    // Relaxed order is enough, since the flag guards no other data.
    return tracing.load(std::memory_order_relaxed);
}

void writeTraceLine(std::string_view line) {
    std::string text(line);
    std::replace_if(
        text.begin(), text.end(), [](unsigned char c) { return c < ' '; }, '?');
    text += '\n';
    // A single write keeps lines of different threads from mixing.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace varnel
