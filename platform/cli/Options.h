#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/dbservice/ServiceOptions.h"
#include "platform/webserver/WebServer.h"

namespace varnel::cli {

enum class Side { Both, Database, Web };

struct Options {
    Side side = Side::Both;
    db::ServiceOptions service;
    web::WebOptions web;
    std::string servletFile;  ///< Empty for the installed one.
    bool trace = false;
};

/// Reads the command line and the files that it names. In place of options it gives the exit status of a run that is
/// already over, having printed the help, the version or what is wrong.
std::variant<Options, int> parseOptions(int argc, char const* const* argv);

/// The arguments for a `varnel db` with these options. It takes the initial password from its standard input.
std::vector<std::string> serviceArguments(Options const& options);

}  // namespace varnel::cli
