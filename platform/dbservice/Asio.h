#pragma once

#include <asio/io_context.hpp>

#include <cstdio>
#include <cstdlib>

/// Built without exceptions, Asio leaves this to its user. Whatever can fail in service is called with an error code,
/// so only a lack of memory or descriptors at the start ends here.
template <typename Exception>
void asio::detail::throw_exception(Exception const& exception) {
    std::fprintf(stderr, "varnel: %s\n", exception.what());
    std::abort();
}
