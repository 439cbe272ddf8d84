// The server program as the desktop shell uses it, and its command line.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "DemoTestSupport.h"
#include "MediaFeeds.h"
#include "Roster.h"

// POSIX leaves this declaration to the program. ServerProcess hands it to posix_spawn, so the
// child runs with the test's own environment.
extern char** environ;

namespace {

using namespace demo_test;

// The two made-up folder names act as markers: a "/built-in" in the parsed options can only have
// come from the default, not from a switch.
demo::ParsedOptions parse(std::vector<std::string> args) {
    return demo::parseOptions(args, VELANTIS_SETTINGS_FILE, "/built-in", "/pictures");
}

TEST(DemoOptions, KeysComeFromTheSettingsFileUnlessGiven) {
    const auto defaults = parse({});
    ASSERT_TRUE(defaults.error.empty()) << defaults.error;
    const auto settings = demo::ContentStore::readFile(VELANTIS_SETTINGS_FILE);
    ASSERT_TRUE(settings);
    EXPECT_EQ(defaults.options.apiKey.size(), 32u);
    // The key is searched for together with its quotes, so only a whole string in the settings
    // file matches, not a piece of a longer one.
    EXPECT_NE(settings->find("\"" + defaults.options.apiKey + "\""), std::string::npos);
    EXPECT_NE(settings->find("\"" + defaults.options.googleApiKey + "\""), std::string::npos);
    EXPECT_EQ(defaults.options.port, 0);
    EXPECT_EQ(defaults.options.contentDirs, std::vector<std::string>{"/built-in"});

    // Covers both spellings, "--name value" and "--name=value". The given content folder has to
    // come before the built-in one, since the comparison is by order.
    const auto given = parse({"--api-key", "abc", "--content=/mine", "--port", "8080"});
    EXPECT_EQ(given.options.apiKey, "abc");
    EXPECT_EQ(given.options.contentDirs, (std::vector<std::string>{"/mine", "/built-in"}));
    EXPECT_EQ(given.options.port, 8080);
    EXPECT_EQ(parse({"--content", "/mine", "--no-demo-content"}).options.contentDirs,
              std::vector<std::string>{"/mine"});
}

TEST(DemoOptions, TesterSwitches) {
    // A "call=value" argument is stored under the call's name, while a bare value such as 0.25
    // applies to all calls and is stored under "*".
    const auto parsed = parse({"--fixed", "getnews=1", "--fail-rate", "0.25", "--delay",
                               "getschedule=300", "--malformed", "playlistItems", "--seed", "9"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.fixedReplies.at("getnews"), "1");
    EXPECT_DOUBLE_EQ(parsed.options.failureRates.at("*"), 0.25);
    EXPECT_EQ(parsed.options.delaysMs.at("getschedule"), 300);
    EXPECT_TRUE(parsed.options.malformed.count("playlistItems"));
    EXPECT_EQ(parsed.options.seed, 9u);
}

TEST(DemoOptions, ServingSwitches) {
    const auto defaults = parse({});
    EXPECT_FALSE(defaults.options.watchStdin) << "a server serves until it is stopped";
    EXPECT_FALSE(defaults.options.freePortIfTaken);
    EXPECT_FALSE(defaults.options.logRequests);
    const auto given = parse({"--stop-on-stdin-close", "--free-port-if-taken", "--log-requests"});
    EXPECT_TRUE(given.options.watchStdin);
    EXPECT_TRUE(given.options.freePortIfTaken);
    EXPECT_TRUE(given.options.logRequests);
    // The later switch takes back the earlier one, so watchStdin ends up false.
    EXPECT_FALSE(parse({"--stop-on-stdin-close", "--keep-running"}).options.watchStdin);
}

TEST(DemoOptions, UnusableCommandLinesAreRefused) {
    // Each entry is unusable for a single reason, such as a rate above 1, a negative delay, a
    // switch without its value, or a port that doesn't fit in 16 bits (70000 is more than 65535).
    const std::vector<std::vector<std::string>> bad = {{"--fixed", "getnews=3"},
                                                       {"--fixed", "getnothing=1"},
                                                       {"--fail-rate", "1.5"},
                                                       {"--delay", "-4"},
                                                       {"--port", "70000"},
                                                       {"--port"},
                                                       {"--malformed", "getx"},
                                                       {"--frobnicate"},
                                                       {"--settings", "/no/such/file"}};
    for (const auto& args : bad) {
        // The message shows only the switch, so the two "--fixed" entries and the two "--port"
        // entries look alike when one of them fails.
        EXPECT_FALSE(parse(args).error.empty()) << args[0];
    }
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(DemoPictures, EveryPictureTheContentNamesIsDrawn) {
    const std::filesystem::path pictures = VELANTIS_DEMO_PICTURES_DIR;
    // One picture serves as the sign that the tool has run. Without this check a build lacking Qt
    // would fail once for every name below.
    if (!std::filesystem::exists(pictures / "teaser_welcome.png")) {
        GTEST_SKIP() << "the picture tool was not built (no Qt)";
    }
    // Names are gathered from the roster, the feeds and the content files before anything is
    // checked. Duplicates do no harm, because each name is only tested for existence.
    std::vector<std::string> names = {"flag_ger.png"};
    for (const auto* list : {&demo::Roster::players(), &demo::Roster::wildcards()}) {
        for (const auto& player : *list) {
            // A player with this quirk has no portrait to look for, so asking for the file would
            // fail the test.
            if (player.quirk != demo::Quirk::MISSING_PORTRAIT) {
                names.push_back(demo::Roster::portraitFile(player));
            }
        }
    }
    for (int i = 0; i < demo::MediaFeeds::PHOTOS; ++i) {
        names.push_back(demo::MediaFeeds::photoFile(i));
        names.push_back(demo::MediaFeeds::photoThumbFile(i));
    }
    for (int i = 0; i < demo::MediaFeeds::VIDEOS; ++i) {
        names.push_back(demo::MediaFeeds::videoThumbFile(i, true));
        names.push_back(demo::MediaFeeds::videoThumbFile(i, false));
    }
    // Every "....png" the content files mention.
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(VELANTIS_DEMO_CONTENT_DIR)) {
        // The iterator yields folders as well as files. An entry without text starts the loop at
        // npos, so the body, which dereferences `text`, is never entered for it.
        const auto text = demo::ContentStore::readFile(file.path().string());
        for (std::size_t at = text ? text->find(".png") : std::string::npos;
             at != std::string::npos; at = text->find(".png", at + 1)) {
            // The name runs from the last quote or slash up to the end of ".png". In
            // "uploads/a.png" with its quotes, the slash is at 8 and the dot at 10, so 10 + 4 - 8
            // - 1 = 5 characters are taken: a.png.
            const auto start = text->find_last_of("\"/", at);
            names.push_back(text->substr(start + 1, at + 4 - start - 1));
        }
    }
    for (const auto& name : names) {
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    }
}

// A picture with words is drawn in each language, and each language's content shows its own.
TEST(DemoPictures, EachLanguageShowsPicturesWithItsOwnWords) {
    for (const std::string lang : {"en", "de"}) {
        // For "en" the content must mention a picture ending in "_en.png" and none ending in
        // "_de.png" or "_de_thumb.png"; for "de" it is the other way round.
        const std::string other = lang == "en" ? "_de" : "_en";
        const auto text = demo::ContentStore::readFile(std::string(VELANTIS_DEMO_CONTENT_DIR) +
                                                       "/" + lang + "/appstructure.json");
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("_" + lang + ".png"), std::string::npos) << lang;
        EXPECT_EQ(text->find(other + ".png"), std::string::npos) << lang;
        EXPECT_EQ(text->find(other + "_thumb.png"), std::string::npos) << lang;
        EXPECT_EQ(text->find("tile_gallery_4.png"), std::string::npos) << "the old 'Day 4' tile";
    }
}

// The server as a child process: its stdin and stdout are pipes of ours.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        // pipe() puts the read end at index 0 and the write end at 1. The child therefore gets
        // in[0] and out[1], and the test keeps in[1] and out[0].
        int in[2];
        int out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child must not keep copies of the test's ends. If it held in[1] open itself, closing
        // mStdin would never show up as the end of its input.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), VELANTIS_DEMO_SERVER);
        std::vector<char*> argv;
        for (auto& arg : args) {
            // These pointers lead into the strings of `args`, so the program name has to be
            // inserted before this loop, and `args` must stay unchanged until the spawn is done.
            argv.push_back(arg.data());
        }
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&mPid, VELANTIS_DEMO_SERVER, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        // The test gives up its copies of the child's ends. With out[1] still open here,
        // firstLine() would block forever on a child that exits without printing anything.
        close(in[0]);
        close(out[1]);
        mStdin = in[1];
        mStdout = out[0];
    }
    // Ends and reaps a child that wait() has not collected, so a failed assertion leaves no server
    // running and no zombie. The check on mPid matters: kill() takes -1 as every process the
    // caller may signal.
    ~ServerProcess() {
        closeStdin();
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        close(mStdout);
    }
    // Blocks until a line is complete or the output ends, and returns it without its newline.
    // Reading single bytes takes nothing beyond the newline, so a further call returns the next
    // line. An empty result can mean that the child exited without printing.
    std::string firstLine() {
        std::string line;
        char c = 0;
        while (read(mStdout, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    void closeStdin() {
        // A test may close stdin early and the destructor calls this again. Without the reset to
        // -1, the second close could hit a descriptor that has been reused in the meantime.
        if (mStdin >= 0) {
            close(mStdin);
            mStdin = -1;
        }
    }
    // Has to come before wait(), which sets mPid to -1.
    void terminate() { kill(mPid, SIGTERM); }
    // Blocks until the child ends and returns the raw status, to be read with WIFEXITED and
    // WEXITSTATUS. Clearing mPid tells the destructor that there is nothing left to kill or reap.
    int wait() {
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        return status;
    }

private:
    pid_t mPid = -1;
    int mStdin = -1;
    int mStdout = -1;
};

int portOf(const std::string& line) {
    const std::string prefix = "listening on http://127.0.0.1:";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return std::atoi(line.c_str() + prefix.size());
}

TEST(DemoServer, AnnouncesItsPortServesAndStopsWhenStdinClosesWhenAskedTo) {
    ServerProcess server(
        {"--port", "0", "--api-key", models_test::API_KEY, "--stop-on-stdin-close"});
    // Reading the announcement is also how the test waits for the server. Requests follow at once,
    // so the server must not print this line before it accepts connections.
    const int port = portOf(server.firstLine());
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto reply =
        client.Post(api("getnews", "0/de/1").c_str(), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find("http://127.0.0.1:" + std::to_string(port) + "/velantis_app"),
              std::string::npos)
        << "absolute addresses point back at the server";
    auto forbidden = client.Post(api("getnews", "0/de/1", "wrong").c_str(), "", "text/plain");
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->status, 403);
    // The path is put together by hand because api() would add "/1/" and more after the key, and
    // this call ends with the key.
    auto registration = client.Post(
        (std::string(demo::DemoBackend::API_PREFIX) + "updatedevice/" + models_test::API_KEY)
            .c_str(),
        "device_id=d&os=android&lang=en&push_token=t", "application/x-www-form-urlencoded");
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->status, 200) << "the form body reaches the handler";
    server.closeStdin();
    const int status = server.wait();
    // Both parts are needed: the server has to end by itself, not by a signal, and with code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DemoServer, StopsOnSigterm) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    ASSERT_GT(portOf(server.firstLine()), 0);
    server.terminate();
    const int status = server.wait();
    // An unhandled SIGTERM would end the process by signal and make WIFEXITED false, so this
    // passes only if the server catches it and shuts down in order.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A loopback connection of the test's own, closed when it goes.
class RawClient {
public:
    // `from`: the loopback address the client sends from (127.0.0.1 unless given), so that
    // a test can act out several clients.
    explicit RawClient(int port, std::uint32_t from = INADDR_ANY)
        : mSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (from != INADDR_ANY) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            source.sin_addr.s_addr = htonl(from);
            ::bind(mSocket, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mConnected = ::connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(mSocket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return mConnected; }
    bool send(const std::string& bytes) {
        return ::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What arrives until `until` has come, the server closes, or it stays quiet for `ms`.
    std::string receive(int ms, const std::string& until = {}) {
        std::string bytes;
        char buffer[4096];
        pollfd fd{mSocket, POLLIN, 0};
        while ((until.empty() || bytes.find(until) == std::string::npos) &&
               ::poll(&fd, 1, ms) > 0) {
            const auto n = ::recv(mSocket, buffer, sizeof buffer, 0);
            if (n <= 0) {
                mClosedByPeer = true;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    bool closedByPeer() const { return mClosedByPeer; }
    // Whether the server has closed the connection, without waiting.
    bool closedNow() {
        pollfd fd{mSocket, POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0) {
            return false;
        }
        char byte = 0;
        mClosedByPeer = mClosedByPeer || ::recv(mSocket, &byte, 1, MSG_PEEK) <= 0;
        return mClosedByPeer;
    }

private:
    int mSocket;
    bool mConnected = false;
    bool mClosedByPeer = false;
};

// A listening socket on a free loopback port, held for the test's lifetime.
class HeldPort {
public:
    // The port in the address stays 0, which lets bind() pick a free one, and getsockname() then
    // writes the chosen port back. Nothing ever accepts here; the socket only keeps the port
    // occupied.
    HeldPort() : mSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mSocket, 1);
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
    }
    ~HeldPort() { ::close(mSocket); }
    int port() const { return mPort; }

private:
    int mSocket;
    int mPort = 0;
};

// With the key and "/1/" that api() adds, the path ends in getnews/, the key and /1/0/de/1.
std::string getnewsPath() {
    return api("getnews", "0/de/1");
}

TEST(DemoServer, ServesOnWhenStdinClosesUntilSigterm) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    const int port = portOf(server.firstLine());
    server.closeStdin();  // as when started with `&` from a script
    // Gives a server that wrongly stops at the end of its input time to do so before the request
    // is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post(getnewsPath().c_str(), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    server.terminate();
    const int status = server.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The shell stops the server when its window closes: a client that keeps its connection open
// must not hold that up for the whole keep-alive time.
TEST(DemoServer, AKeptConnectionDoesNotHoldUpTheStop) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    RawClient client(portOf(server.firstLine()));
    ASSERT_TRUE(client.connected());
    // The picture needn't exist: a 404 is a complete reply too, after which the connection can
    // stay open.
    ASSERT_TRUE(
        client.send("GET /velantis_app/2013/uploads/no_such.png HTTP/1.1\r\n"
                    "Host: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n"));
    // Stops at the blank line that ends the headers. The spaces around 404 tie the match to the
    // status line.
    EXPECT_NE(client.receive(2000, "\r\n\r\n").find(" 404 "), std::string::npos);
    EXPECT_FALSE(client.closedByPeer());
    server.terminate();
    // Returns as soon as the server closes the connection. If it stays open, two quiet seconds
    // pass and closedByPeer() remains false.
    client.receive(2000);  // well inside the keep-alive time
    EXPECT_TRUE(client.closedByPeer());
    const int status = server.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DemoServer, TheRequestLogMasksTheKeys) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY, "--log-requests"});
    httplib::Client client("127.0.0.1", portOf(server.firstLine()));
    // The two requests run one after the other, so their log lines have a fixed order. The
    // announcement was already read when the port was fetched.
    ASSERT_TRUE(client.Post(getnewsPath().c_str(), "", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(client.Get("/velantis_app/2013/uploads/no_such.png"));
    // The key's place in the path reads KEY, while the other parts are logged as they were sent.
    EXPECT_EQ(server.firstLine(), "POST /velantis_app/2013/index.php/api/getnews/KEY/1/0/de/1 200");
    EXPECT_EQ(server.firstLine(), "GET /velantis_app/2013/uploads/no_such.png 404");
}

// Requests without a body are answered before the library's routing, the others through it;
// either way by the same handler, and the exact routes by theirs.
TEST(DemoServer, EachRequestReachesItsHandlerAndAChangedFileIsServedNext) {
    TempFolder content;
    content.write("en/scores.json", R"({"at":"{{ORIGIN}}"})");
    ServerProcess server(
        {"--port", "0", "--api-key", models_test::API_KEY, "--content", content.path()});
    const int port = portOf(server.firstLine());
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const std::string path = api("getschedule", "0/en/1/scores");
    const std::string form = "application/x-www-form-urlencoded";
    const std::string expected = R"({"at":"http://127.0.0.1:)" + std::to_string(port) + "\"}";

    for (const auto& reply :
         {client.Post(path.c_str(), "", form.c_str()),
          client.Post(path.c_str(), "a=b", form.c_str()), client.Get(path.c_str())}) {
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, expected);
        EXPECT_EQ(reply->get_header_value("Content-Type"), demo::Reply::JSON);
    }
    const auto put = client.Put(path.c_str(), "", form.c_str());
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 404) << "only GET and POST are served";
    const auto registered = client.Post("/push/register", "", form.c_str());
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 400);
    EXPECT_EQ(registered->body, "Missing device_id");
    const auto held = client.Get("/push/held?token=none");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, 204);

    content.write("en/scores.json", "CHANGED");
    const auto changed = client.Post(path.c_str(), "", form.c_str());
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->body, "CHANGED");
    content.write("en/scores/0.json", "FIRST");
    const auto timeline = client.Post(path.c_str(), "", form.c_str());
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->body, "FIRST");
}

TEST(DemoServer, TakesTheFixedPortOrAFreeOneOnlyWhenAskedTo) {
    const HeldPort taken;
    const std::string port = std::to_string(taken.port());
    {
        ServerProcess server({"--port", port, "--api-key", models_test::API_KEY});
        // No announcement comes: the output ends without a line because the server gives up on the
        // taken port, and the exit code 1 below confirms it.
        EXPECT_EQ(server.firstLine(), "");
        const int status = server.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    }
    // `taken` still holds the port here, so the server can only start by moving to another one.
    ServerProcess server(
        {"--port", port, "--free-port-if-taken", "--api-key", models_test::API_KEY});
    const int other = portOf(server.firstLine());
    EXPECT_GT(other, 0);
    EXPECT_NE(other, taken.port());
}

TEST(DemoServer, APostWithoutALengthHasAnEmptyBodyAndIsAnsweredAtOnce) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    RawClient client(portOf(server.firstLine()));
    ASSERT_TRUE(client.connected());
    // With neither a Content-Length nor a Transfer-Encoding, an HTTP request has no body. A server
    // that read on until the connection closed would wait in vain, as the client keeps it open.
    ASSERT_TRUE(client.send("POST " + getnewsPath() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const auto started = std::chrono::steady_clock::now();
    const std::string reply = client.receive(1000, "\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
    // Had the server stayed silent, receive() would have returned an empty string after its full
    // second and failed both checks.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
}

// A reply's head waits for its body so that both leave together; a HEAD reply announces a
// body that never comes, and its head must go out all the same.
TEST(DemoServer, AHeadReplyArrivesAtOnceAndTheConnectionServesOn) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    RawClient client(portOf(server.firstLine()));
    ASSERT_TRUE(client.connected());
    const std::string picture = "/velantis_app/2013/uploads/teaser_welcome.png";
    const std::string host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_TRUE(client.send("HEAD " + picture + host));
    const std::string head = client.receive(1000, "\r\n\r\n");
    ASSERT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    const auto lengthAt = head.find("Content-Length: ");
    ASSERT_NE(lengthAt, std::string::npos) << head;
    const auto length = std::stoul(head.substr(lengthAt + 16));
    EXPECT_GT(length, 0u);

    ASSERT_TRUE(client.send("GET " + picture + host));
    std::string reply = client.receive(1000, "\r\n\r\n");
    const auto bodyAt = reply.find("\r\n\r\n") + 4;
    reply += client.receive(200);  // the rest, until the line is quiet
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u)
        << "the HEAD reply had no body before this one: " << reply.substr(0, 200);
    EXPECT_EQ(reply.size() - bodyAt, length) << "the whole body, and nothing after it";
}

TEST(DemoServer, ARequestForManyRangesIsRefused) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    httplib::Client client("127.0.0.1", portOf(server.firstLine()));
    const std::string picture = "/velantis_app/2013/uploads/teaser_welcome.png";
    std::string ranges = "bytes=0-0";  // and 1,999 more: a 6 KB header
    for (int i = 1; i < 2000; ++i) {
        // "-1" asks for the last byte and is a valid range by itself, so the refusal can only be
        // about the number of ranges. The header comes to 9 + 1999 * 3 = 6006 characters.
        ranges += ",-1";
    }
    auto refused = client.Get(picture.c_str(), {{"Range", ranges}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 416);
    // The small limit shows that no parts were sent along with the refusal.
    EXPECT_LT(refused->body.size(), 100u);

    // Both ends of a byte range are included, so 0-9 is ten bytes.
    auto one = client.Get(picture.c_str(), {{"Range", "bytes=0-9"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    EXPECT_EQ(one->body.size(), 10u);
    // Two ranges are still answered, with each part in a multipart body, so the refusal above
    // doesn't rule out several ranges altogether.
    auto few = client.Get(picture.c_str(), {{"Range", "bytes=0-9,20-29"}});
    ASSERT_TRUE(few);
    EXPECT_EQ(few->status, 206);
    EXPECT_NE(few->get_header_value("Content-Type").find("multipart/byteranges"),
              std::string::npos);
}

// Fourteen clients that trickle a byte every 3 seconds: the others are served meanwhile, and
// the trickling ones are dropped at their request's deadline.
TEST(DemoServer, SlowClientsDoNotStarveTheOthers) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    const int port = portOf(server.firstLine());
    // RawClient can be neither copied nor moved, so the growing vector holds pointers.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 14; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->connected());
        // The first byte opens a request that is never finished, which starts its deadline.
        slow.back()->send("G");
    }
    // A starved request would wait for the trickling ones' 5-second deadline; 2 s leaves room
    // for a loaded machine and still tells the two apart.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 2; ++round) {
        auto reply = client.Post(getnewsPath().c_str(), "", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << "round " << round;
        EXPECT_EQ(reply->status, 200);
        // The waits are counted from `started`, so the rounds end at 3 s and 6 s however long the
        // requests took.
        std::this_thread::sleep_until(started + std::chrono::seconds(3 * (round + 1)));
        for (auto& trickle : slow) {
            // Gaps of 3 seconds stay below the 5-second limit, so a server that only timed the
            // silence between bytes would never drop these clients. The last send may meet a
            // closed connection; its result is ignored on purpose.
            trickle->send("E");
        }
    }
    // 6 s after the first byte: past the 5-second deadline, every trickling client is gone.
    for (auto& trickle : slow) {
        // Needed before the check, since the close is only noticed while receiving.
        trickle->receive(1000);
        EXPECT_TRUE(trickle->closedByPeer());
    }
}

// Two backends of one user keep apart what devices they know: a payload sent to one is never
// held for a device that registered with the other. Each keeps its store in the user's own
// runtime folder, not in one shared by every backend (and user) of the machine.
TEST(DemoServer, EachBackendKeepsItsOwnPushStore) {
    const auto runtime =
        std::filesystem::temp_directory_path() / ("velantis-push-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    {
        ServerProcess first({"--port", "0", "--api-key", models_test::API_KEY});
        ServerProcess second({"--port", "0", "--api-key", models_test::API_KEY});
        const int firstPort = portOf(first.firstLine());
        const int secondPort = portOf(second.firstLine());
        httplib::Client one("127.0.0.1", firstPort);
        httplib::Client other("127.0.0.1", secondPort);
        auto token =
            one.Post("/push/register", "device_id=phone-1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(token);
        EXPECT_EQ(token->status, 200);
        auto sentOther =
            other.Post("/push/send?background=1", R"({"aps": {"alert": "x"}})", "application/json");
        ASSERT_TRUE(sentOther);
        EXPECT_EQ(sentOther->body, R"({"delivered":0,"held":0})");
        auto sentOne =
            one.Post("/push/send?background=1", R"({"aps": {"alert": "x"}})", "application/json");
        ASSERT_TRUE(sentOne);
        EXPECT_EQ(sentOne->body, R"({"delivered":0,"held":1})");
        EXPECT_TRUE(std::filesystem::exists(runtime / "velantis" /
                                            ("push-" + std::to_string(firstPort)) / "devices"));
        EXPECT_FALSE(
            std::filesystem::exists(runtime / "velantis" / ("push-" + std::to_string(secondPort))))
            << "a backend nobody registered with leaves nothing behind";
    }
    if (before) {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(runtime);
}

// Floods of connections on loopback: slow requests that trickle in (slowloris, from one
// client address, reconnecting whenever the server drops one) and connections that never
// send anything (from a hundred addresses). A normal request from another client is answered
// within a second meanwhile, and the server keeps only a bounded number of the flood's
// connections.
struct Flood {
    const char* name;
    int slowloris;
    int idle;
};

void PrintTo(const Flood& flood, std::ostream* out) {
    *out << flood.name;
}

class DemoServerFlood : public ::testing::TestWithParam<Flood> {};

constexpr std::uint32_t SLOW_CLIENT = 0x7f000002;   // 127.0.0.2
constexpr std::uint32_t IDLE_CLIENTS = 0x7f000100;  // 127.0.1.0 and the 99 after it

// The test holds every flood connection, and the server one for each it has not dropped yet.
bool raiseFileLimit(rlim_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
    }
    if (limit.rlim_cur >= wanted) {
        return true;
    }
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        return false;
    }
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST_P(DemoServerFlood, ANormalRequestIsAnsweredWithinASecond) {
    const Flood flood = GetParam();
    if (!raiseFileLimit(static_cast<rlim_t>(flood.slowloris + flood.idle + 512))) {
        GTEST_SKIP() << "the open-file limit (ulimit -n) cannot be raised to "
                     << flood.slowloris + flood.idle + 512;
    }
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    const int port = portOf(server.firstLine());

    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < flood.idle; ++i) {
        idle.push_back(
            std::make_unique<RawClient>(port, IDLE_CLIENTS + static_cast<std::uint32_t>(i % 100)));
    }
    const std::string slowStart = "GET /velantis_app/2013/uploads/no_such.png HTTP/1.1\r\n";
    std::vector<std::unique_ptr<RawClient>> slow(static_cast<std::size_t>(flood.slowloris));
    std::atomic<bool> flooding{true};
    std::atomic<int> reconnects{0};
    // The slowloris keep trickling a byte every 100 ms, and come back when dropped.
    std::thread trickler([&] {
        while (flooding) {
            for (auto& client : slow) {
                if (!client || client->closedNow()) {
                    client = std::make_unique<RawClient>(port, SLOW_CLIENT);
                    client->send(slowStart);
                    ++reconnects;
                } else {
                    client->send("X");
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Let the flood settle in before the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    client.set_read_timeout(1);
    client.set_write_timeout(1);
    std::vector<double> latenciesMs;
    for (int round = 0; round < 3; ++round) {
        const auto started = std::chrono::steady_clock::now();
        auto reply = client.Post(getnewsPath().c_str(), "", "application/x-www-form-urlencoded");
        latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
        ASSERT_TRUE(reply) << flood.name << ": no answer within a second in round " << round;
        EXPECT_EQ(reply->status, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    flooding = false;
    trickler.join();

    const auto kept = std::count_if(idle.begin(), idle.end(),
                                    [](auto& connection) { return !connection->closedNow(); });
    const auto slowKept = std::count_if(slow.begin(), slow.end(), [](auto& connection) {
        return connection && !connection->closedNow();
    });
    // Bounded by the server's limits (16 per client, 32 idle, 48 open), with room for
    // connections the server has taken but not yet looked at.
    EXPECT_LE(kept, 64) << "idle connections the server kept";
    EXPECT_LE(slowKept, 64) << "slow connections the server kept";
    std::cout << flood.name << ": answered in";
    for (double ms : latenciesMs) {
        std::cout << " " << static_cast<int>(ms) << " ms";
    }
    std::cout << "; kept " << kept << " of " << flood.idle << " idle and " << slowKept << " of "
              << flood.slowloris << " slow connections (" << reconnects
              << " slow connections made)\n";
}

INSTANTIATE_TEST_SUITE_P(Floods, DemoServerFlood,
                         ::testing::Values(Flood{"slowloris", 300, 0}, Flood{"idle", 0, 10000},
                                           Flood{"both", 300, 10000}),
                         [](const auto& flood) { return std::string(flood.param.name); });

}  // namespace
