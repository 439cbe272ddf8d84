// velantis-push [--backend URL] [--background] [--push-dir DIR] PAYLOAD.json|-
//
// Sends a push payload (either platform's shape; "-" reads it from standard input) through
// the demo backend's push provider to every device registered with it. Devices listening get
// it at once; with --background it is held and the app is opened with it at its next start.
// With --background and no backend running, it is held in the provider's folder directly.
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "PushStore.h"

namespace {

constexpr const char* DEFAULT_BACKEND = "http://127.0.0.1:8080";

// Fails only when a named file cannot be opened, and then leaves the payload as it was. Empty
// input counts as read.
bool readPayload(const std::string& source, std::string& payload) {
    if (source == "-") {
        payload.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    payload = text.str();
    return true;
}

// The port of a backend address ("http://127.0.0.1:8080"), 80 when it names none.
int portOf(const std::string& backend) {
    const auto scheme = backend.find("://");
    const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const auto hostEnd = backend.find('/', hostStart);
    const auto host =
        backend.substr(hostStart, hostEnd == std::string::npos ? hostEnd : hostEnd - hostStart);
    const auto colon = host.rfind(':');
    const int port = colon == std::string::npos ? 0 : std::atoi(host.c_str() + colon + 1);
    return port > 0 ? port : 80;
}

}  // namespace

int main(int argc, char** argv) {
    std::string backend = DEFAULT_BACKEND;
    std::string pushDir;
    std::string source;
    bool background = false;
    auto keep = [](std::string& target) {
        return [&target](const std::string& value) {
            target = value;
            return std::string();
        };
    };
    cli::CommandLine line("velantis-push",
                          "Sends a push payload through the demo backend's push provider to every "
                          "device\nregistered with it.");
    line.option("--backend", "URL",
                std::string("the demo backend (default ") + DEFAULT_BACKEND + ")", keep(backend))
        .flag("--background", "hold it: the app is opened with it at its next start",
              [&] { background = true; })
        .option("--push-dir", "DIR", "the push provider's folder, used when no backend runs",
                keep(pushDir))
        .positional("PAYLOAD", "a JSON file in either platform's shape, or - for standard input",
                    keep(source));
    if (auto status = line.parse(argc, argv)) {
        return *status;
    }
    std::string payload;
    if (!readPayload(source, payload)) {
        std::cerr << "velantis-push: cannot read " << source << "\n";
        return 2;
    }
    if (!nlohmann::json::accept(payload)) {
        std::cerr << "velantis-push: warning: the payload is not JSON; sending it anyway\n";
    }

    httplib::Client client(backend);
    client.set_connection_timeout(2);
    const auto reply = client.Post(background ? "/push/send?background=1" : "/push/send", payload,
                                   "application/json");
    if (reply && reply->status == 200) {
        const auto sent = nlohmann::json::parse(reply->body, nullptr, false);
        std::cout << "delivered to " << sent.value("delivered", 0) << ", held for "
                  << sent.value("held", 0) << " device(s)\n";
        return 0;
    }
    if (reply) {
        std::cerr << "velantis-push: " << backend << " answered " << reply->status << "\n";
        return 1;
    }
    if (!background) {
        std::cerr << "velantis-push: no backend at " << backend
                  << " (start the app, or send with --background for its next start)\n";
        return 1;
    }
    demo::PushStore store(pushDir.empty() ? demo::PushStore::defaultDirectory(portOf(backend))
                                          : pushDir);
    int held = 0;
    for (const auto& token : store.tokens()) {
        store.hold(token, payload);
        ++held;
    }
    std::cout << "no backend running: held for " << held << " device(s) in " << store.directory()
              << "\n";
    return 0;
}
