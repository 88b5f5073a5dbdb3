/*
 * Turns the command line, and a configuration file if one is named, into the options of both sides
 * of the program, and turns options back into arguments for a child that runs the database side
 * alone. The option groups bind CLI11 to the fields of one Options object, so what a field holds
 * before the parse is its default and is shown in the help. Values are checked during the parse,
 * where a bad one throws, and parseOptions turns that into an exit status. The gateway table
 * serves both directions, so a row added there is read as well as passed on.
 */
#include "platform/cli/Options.h"

#include <CLI/CLI.hpp>

#include <limits>

#include "platform/base/Files.h"
#include "platform/cli/Console.h"

namespace varnel::cli {
namespace {

// Differs from the EXIT_FAILURE that `fail` gives, so a caller can tell a wrong command line from
// a run that failed.
constexpr int kUsageStatus = 2;
constexpr std::uint16_t kHighestPort = std::numeric_limits<std::uint16_t>::max();

struct GatewayOption {
    char const* name;
    std::string db::GatewayUrls::*url;
    char const* description;
};

constexpr GatewayOption kGatewayOptions[] = {
    {"--paypal-url", &db::GatewayUrls::payPal, "Where buyers pay with PayPal"},
    {"--paypal-verify-url", &db::GatewayUrls::payPalVerify, "Where PayPal's notifications are verified"},
    {"--authorizenet-url", &db::GatewayUrls::authorizeNet, "Where buyers pay with Authorize.Net"},
    {"--authorizenet-test-url", &db::GatewayUrls::authorizeNetTest, "Authorize.Net's test gateway"},
};

// CLI11 takes an empty result as approval and any other text as the error message.
std::string checkNotEmpty(std::string const& value) {
    return value.empty() ? "must not be empty" : "";
}

void addEndpoint(CLI::App& app, char const* name, Endpoint& target, std::uint16_t lowestPort, std::uint16_t highestPort,
                 char const* description) {
    // Runs during the parse, after addEndpoint has returned, so the name and limits are copied.
    // The target is held by reference and has to outlive the parse.
    auto const read = [=, &target](std::string const& text) {
        auto const endpoint = Endpoint::fromStr(text);
        // Both limits are themselves allowed: --radius, with 1 and 65534, refuses 0 and 65535.
        if (!endpoint || endpoint->port < lowestPort || endpoint->port > highestPort)
            throw CLI::ValidationError(name,
                                       text + " is not an IPv4 address and a usable port, like " + target.toString());
        target = *endpoint;
    };
    app.add_option_function<std::string>(name, read, description)
        ->type_name("ADDR:PORT")
        ->default_str(target.toString());
}

void addServiceOptions(CLI::App& app, db::ServiceOptions& service) {
    app.add_option("--data", service.dataDir, "Where the databases and backups are kept")
        ->type_name("DIR")
        ->check(checkNotEmpty)
        ->capture_default_str();
    // Accounting needs the port above this one, so 65534 is the highest that leaves room for it.
    addEndpoint(app, "--radius", service.radius, 1, kHighestPort - 1,
                "Where routers ask for authorisation; accounting is the next port");

    auto const readPassword = [&service](std::string const& path) {
        auto const contents = readLocalFile(path);
        if (!contents)
            throw CLI::ValidationError("--initial-password-file", "cannot read " + path);
        // Cuts at the first CR or LF, so a file with "abc\r\n" gives "abc". Without a line end the
        // search gives npos, and substr takes the whole file.
        service.initialPassword = contents->substr(0, contents->find_first_of("\r\n"));
    };
    app.add_option_function<std::string>("--initial-password-file", readPassword,
                                         "Its first line is the password of \"admin\" in a new database")
        ->type_name("FILE");

    auto const checkUrl = [](std::string const& url) {
        return url.starts_with("https://") || url.starts_with("http://") ? "" : url + " is not an HTTP or HTTPS URL";
    };
    for (auto const& [name, url, description] : kGatewayOptions) {
        app.add_option(name, service.gateways.*url, description)
            ->type_name("URL")
            ->check(checkUrl)
            ->capture_default_str()
            ->group("Payment gateways");
    }
}

void addWebOptions(CLI::App& app, web::WebOptions& web) {
    addEndpoint(app, "--http", web.http, 0, kHighestPort, "Where browsers connect; port 0 takes a free one");
    // Both options have to exist before either can name the other in needs(), which makes a
    // certificate without a key an error, and a key without a certificate too.
    auto* const cert = app.add_option("--tls-cert", web.tlsCertFile, "Serve HTTPS with this PEM certificate chain");
    auto* const key = app.add_option("--tls-key", web.tlsKeyFile, "The certificate's private key");
    cert->type_name("FILE")->check(checkNotEmpty)->needs(key);
    key->type_name("FILE")->needs(cert);

    auto const readProxies = [&web](std::string const& text) {
        web.trustedProxies.clear();
        for (std::string_view const each : split(text, ',')) {
            auto const address = IPAddr::fromStr(each);
            if (!address)
                throw CLI::ValidationError("--trusted-proxy", std::string(each) + " is not an IPv4 address");
            web.trustedProxies.push_back(*address);
        }
    };
    app.add_option_function<std::string>(
           "--trusted-proxy", readProxies,
           "Reverse proxies, by address and separated by commas, whose X-Forwarded-For names the client")
        ->type_name("ADDR,...");
}

}  // namespace

std::variant<Options, int> parseOptions(int argc, char const* const* argv) {
    Options options;
    std::string side;

    CLI::App app("Varnel: subscriber accounting for network access routers.", "varnel");
    // Options copy these defaults when they are added, so this comes before them. A repeated
    // option is then no error, and its last value counts.
    app.option_defaults()->take_last();
    app.set_version_flag("--version", "Varnel " VARNEL_VERSION);
    app.set_config("--config", "", "Read options from this file; the command line overrides it")->type_name("FILE");
    // A misspelt name in the file stops the run instead of being ignored.
    app.allow_config_extras(CLI::config_extras_mode::error);
    app.add_option("side", side, "Run only the database service (db) or only the web server (web)")
        ->type_name("")
        ->check(CLI::IsMember({"db", "web"}).description(""));
    addServiceOptions(app, options.service);
    addWebOptions(app, options.web);
    app.add_option("--servlet", options.servletFile, "Load this plug-in in place of the installed one")
        ->type_name("FILE");
    app.add_flag("--trace", options.trace, "Write the debug stream to standard error");

    try {
        app.parse(argc, argv);
    } catch (CLI::Success const& request) {
        // CLI11 throws a Success for --help and --version. It derives from ParseError, so it has
        // to be caught first, or asking for help would count as a usage error.
        return app.exit(request);
    } catch (CLI::ParseError const& error) {
        complain(std::string(error.what()) + " (see --help)");
        return kUsageStatus;
    }

    // The membership check has let only "db" and "web" through; with neither, the side stays Both.
    if (!side.empty())
        options.side = side == "db" ? Side::Database : Side::Web;
    // Depends on --http, and so has to wait until the parse is over.
    options.service.isWebExposed = !options.web.http.address.isLoopback();
    return options;
}

// --http is passed on although the child serves no browsers, because the child derives
// isWebExposed from it. The password stays out of the arguments, which a process list would show.
std::vector<std::string> serviceArguments(Options const& options) {
    std::vector<std::string> arguments{"db", "--data=" + options.service.dataDir,
                                       "--radius=" + options.service.radius.toString(),
                                       "--http=" + options.web.http.toString(), "--initial-password-file=/dev/stdin"};
    for (auto const& option : kGatewayOptions)
        arguments.push_back(option.name + ('=' + options.service.gateways.*option.url));
    if (options.trace)
        arguments.emplace_back("--trace");
    return arguments;
}

}  // namespace varnel::cli
