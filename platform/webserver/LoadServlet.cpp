#include "platform/webserver/LoadServlet.h"

#include <dlfcn.h>

namespace varnel::web {

Servlet* loadServlet(std::string const& path, std::string& error) {
    // A name without a slash would be looked for among the system's libraries.
    std::string const file = path.find('/') == path.npos ? "./" + path : path;
    void* const plugin = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* const entry = plugin ? dlsym(plugin, "createServlet") : nullptr;
    if (!entry) {
        error = std::string("cannot load the servlet: ") + dlerror();
        return nullptr;
    }

    Servlet* const servlet = reinterpret_cast<decltype(&createServlet)>(entry)();
    if (!servlet)
        error = "cannot load the servlet: " + file + " made none";
    return servlet;
}

}  // namespace varnel::web
