// velantis-demo-backend: the demo backend on a loopback port, for the desktop shell and for
// anyone who wants to look at the app with content of their own.
#include <httplib.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "DemoBackend.h"
#include "DemoHttpServer.h"
#include "ProgramLayout.h"
#include "PushHub.h"
#include "PushStore.h"

namespace {

std::int64_t wallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The Host header goes into replies as the origin of absolute addresses; anything but a plain
// host and port is replaced by our own address.
std::string originOf(const httplib::Request& req, int port) {
    const std::string host = req.get_header_value("Host");
    const bool plain = !host.empty() && host.size() < 256 &&
                       host.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "0123456789.-:[]") == std::string::npos;
    return "http://" + (plain ? host : "127.0.0.1:" + std::to_string(port));
}

demo::Request toRequest(const httplib::Request& req, int port) {
    demo::Request request;
    request.method = req.method;
    const std::string& target = req.target.empty() ? req.path : req.target;
    const auto query = target.find('?');
    // "/list?a=1&b=2" gives the path "/list" and passes "a=1&b=2" to parseForm(). Without a
    // question mark, query is npos and substr() takes the whole target.
    request.path = target.substr(0, query);
    if (query != std::string::npos) {
        request.variables = demo::DemoBackend::parseForm(target.substr(query + 1));
    }
    // rfind() from position 0 is a prefix test, so a content type followed by "; charset=UTF-8"
    // still counts as a form. The form's fields are added after those of the query, and a name
    // that occurs in both is kept twice.
    if (req.method == "POST" &&
        req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        for (auto& pair : demo::DemoBackend::parseForm(req.body)) {
            request.variables.push_back(std::move(pair));
        }
    }
    request.origin = originOf(req, port);
    return request;
}

// The request's path for the log: no query, and the keys replaced by "KEY".
std::string loggedPath(const httplib::Request& req, const std::vector<std::string>& keys) {
    std::string path = req.path;
    for (const auto& key : keys) {
        // An empty key would match at every position and is skipped. The search goes on 3
        // characters further, past the "KEY" just written, so a key that is itself part of "KEY"
        // cannot loop for ever.
        for (auto at = key.empty() ? std::string::npos : path.find(key); at != std::string::npos;
             at = path.find(key, at + 3)) {
            path.replace(at, key.size(), "KEY");
        }
    }
    return path;
}

// The push provider and the device list answer this machine only.
bool fromLoopback(const httplib::Request& req, httplib::Response& res) {
    // The last form is the IPv4 loopback address as an IPv6 socket reports it. On refusal the
    // response is already filled in, so a caller only has to return.
    const std::string& from = req.remote_addr;
    if (from == "127.0.0.1" || from == "::1" || from == "::ffff:127.0.0.1") {
        return true;
    }
    res.status = 403;
    res.set_content("Loopback only", "text/plain");
    return false;
}

void addPushRoutes(demo::DemoHttpServer& server, demo::PushHub& push) {
    server.postExactly(
        "/push/register", [&push](const httplib::Request& req, httplib::Response& res) {
            if (!fromLoopback(req, res)) {
                return;
            }
            const std::string device = req.get_param_value("device_id");
            if (device.empty()) {
                res.status = 400;
                res.set_content("Missing device_id", "text/plain");
                return;
            }
            const std::string token = push.registerDevice(device);
            res.set_content(nlohmann::json{{"token", token}}.dump(), "application/json");
        });
    server.getExactly("/push/held", [&push](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) {
            return;
        }
        if (auto held = push.takeHeld(req.get_param_value("token"))) {
            res.set_content(*held, "application/json");
            return;
        }
        res.status = 204;
    });
    server.postExactly("/push/send", [&push](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) {
            return;
        }
        const auto sent = push.send(req.body, req.get_param_value("background") == "1");
        res.set_content(nlohmann::json{{"delivered", sent.delivered}, {"held", sent.held}}.dump(),
                        "application/json");
    });
    // One connection a listening device keeps open: a JSON line per notification, and an
    // empty line now and then, by which a closed connection is noticed.
    server.getExactly("/push/listen", [&push](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) {
            return;
        }
        const std::string token = req.get_param_value("token");
        if (!push.knows(token)) {
            res.status = 404;
            res.set_content("Unknown token", "text/plain");
            return;
        }
        auto listener = push.listen(token);
        res.set_chunked_content_provider(
            "application/x-ndjson",
            [&push, listener](std::size_t, httplib::DataSink& sink) {
                const auto next = push.next(listener, std::chrono::milliseconds(1000));
                const std::string line = next ? *next : std::string("\n");
                return sink.is_writable() && sink.write(line.data(), line.size());
            },
            [&push, listener](bool) { push.stopListening(listener); });
    });
}

// A stop that comes before the server loop has started would be lost.
void stopWhenRunning(demo::DemoHttpServer& server) {
    // Waits for as long as the loop has not started, so the watching threads are created only once
    // the port is bound and listen_after_bind() is sure to follow.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    server.shutDown();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The keys, the content and the pictures lie beside the program, installed or built.
    const auto layout = cli::ProgramLayout::ofThisProgram();
    auto parsed = demo::parseOptions(args, layout.packageSettingsFile(), layout.demoContentFolder(),
                                     layout.demoPicturesFolder());
    if (parsed.help) {
        std::cout << demo::usage();
        return 0;
    }
    if (parsed.version) {
        std::cout << "velantis-demo-backend " << cli::ProgramLayout::version() << "\n";
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "velantis-demo-backend: " << parsed.error
                  << "\nTry 'velantis-demo-backend --help'.\n";
        return 2;
    }

    // Signals are taken by one waiting thread, so stopping the server never happens inside a
    // signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const bool watchStdin = parsed.options.watchStdin;
    const int wantedPort = parsed.options.port;
    const bool freePortIfTaken = parsed.options.freePortIfTaken;
    const bool logRequests = parsed.options.logRequests;
    const std::string pushDir = parsed.options.pushDir;
    const std::vector<std::string> keys = {parsed.options.apiKey, parsed.options.googleApiKey};
    demo::DemoBackend backend(std::move(parsed.options), wallClockMs());
    std::mutex backendLock;
    demo::DemoHttpServer server;
    int port = 0;

    auto handler = [&](const httplib::Request& req, httplib::Response& res) {
        const demo::Request request = toRequest(req, port);
        demo::Reply reply;
        {
            std::lock_guard<std::mutex> guard(backendLock);
            reply = backend.handle(request, wallClockMs());
        }
        if (reply.delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        }
        res.status = reply.status;
        if (reply.neverEnds) {
            // The page arrives, but its reply goes on until the client leaves or the server
            // stops.
            res.set_chunked_content_provider(
                reply.contentType, [&server, body = reply.body, sent = false](
                                       std::size_t, httplib::DataSink& sink) mutable {
                    if (!sent) {
                        sent = true;
                        return sink.write(body.data(), body.size());
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    if (!server.is_running() || !sink.is_writable()) {
                        sink.done();
                        return false;
                    }
                    return sink.write(" ", 1);
                });
        } else {
            // What set_content does, without a copy of the body: a schedule is some 20 kB.
            res.body = std::move(reply.body);
            res.set_header("Content-Type", reply.contentType);
        }
        if (logRequests) {
            std::lock_guard<std::mutex> guard(backendLock);
            std::printf("%s %s %d\n", req.method.c_str(), loggedPath(req, keys).c_str(),
                        reply.status);
            std::fflush(stdout);
        }
    };
    // Without a folder of its own the store's place depends on the port, known once bound.
    demo::PushStore pushStore(pushDir);
    demo::PushHub push(pushStore);
    addPushRoutes(server, push);
    server.getExactly(demo::DemoBackend::DEVICES,
                      [&handler](const httplib::Request& req, httplib::Response& res) {
                          if (fromLoopback(req, res)) {
                              handler(req, res);
                          }
                      });
    server.serve(handler);

    if (wantedPort != 0) {
        port = server.bind_to_port("127.0.0.1", wantedPort) ? wantedPort : -1;
    }
    if (wantedPort == 0 || (port <= 0 && freePortIfTaken)) {
        port = server.bind_to_any_port("127.0.0.1");
    }
    if (port <= 0) {
        std::cerr << "velantis-demo-backend: cannot listen on 127.0.0.1:" << wantedPort << "\n";
        return 1;
    }
    if (pushDir.empty()) {
        pushStore.setDirectory(demo::PushStore::defaultDirectory(port));
    }
    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);

    std::thread signalWatch([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopWhenRunning(server);
    });
    signalWatch.detach();
    if (watchStdin) {
        std::thread stdinWatch([&] {
            char buffer[256];
            while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
            stopWhenRunning(server);
        });
        stdinWatch.detach();
    }

    server.listenAfterBind();
    std::fflush(stdout);
    // The watching threads are still blocked in their waits; leave without unwinding them.
    std::_Exit(0);
}
