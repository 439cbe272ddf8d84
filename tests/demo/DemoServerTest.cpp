// The server program as the desktop shell uses it, and its command line.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "DemoTestSupport.h"
#include "MediaFeeds.h"
#include "Roster.h"

extern char** environ;

namespace {

using namespace demo_test;

demo::ParsedOptions parse(std::vector<std::string> args) {
    return demo::parseOptions(args, VELANTIS_SETTINGS_FILE, "/built-in", "/pictures");
}

TEST(DemoOptions, KeysComeFromTheSettingsFileUnlessGiven) {
    const auto defaults = parse({});
    ASSERT_TRUE(defaults.error.empty()) << defaults.error;
    const auto settings = demo::ContentStore::readFile(VELANTIS_SETTINGS_FILE);
    ASSERT_TRUE(settings);
    EXPECT_EQ(defaults.options.apiKey.size(), 32u);
    EXPECT_NE(settings->find("\"" + defaults.options.apiKey + "\""), std::string::npos);
    EXPECT_NE(settings->find("\"" + defaults.options.googleApiKey + "\""), std::string::npos);
    EXPECT_EQ(defaults.options.port, 0);
    EXPECT_EQ(defaults.options.contentDirs, std::vector<std::string>{"/built-in"});

    const auto given = parse({"--api-key", "abc", "--content=/mine", "--port", "8080"});
    EXPECT_EQ(given.options.apiKey, "abc");
    EXPECT_EQ(given.options.contentDirs, (std::vector<std::string>{"/mine", "/built-in"}));
    EXPECT_EQ(given.options.port, 8080);
    EXPECT_EQ(parse({"--content", "/mine", "--no-demo-content"}).options.contentDirs,
              std::vector<std::string>{"/mine"});
}

TEST(DemoOptions, TesterSwitches) {
    const auto parsed = parse({"--fixed", "getnews=1", "--fail-rate", "0.25", "--delay",
                               "getschedule=300", "--malformed", "playlistItems", "--seed", "9"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.fixedReplies.at("getnews"), "1");
    EXPECT_DOUBLE_EQ(parsed.options.failureRates.at("*"), 0.25);
    EXPECT_EQ(parsed.options.delaysMs.at("getschedule"), 300);
    EXPECT_TRUE(parsed.options.malformed.count("playlistItems"));
    EXPECT_EQ(parsed.options.seed, 9u);
}

TEST(DemoOptions, UnusableCommandLinesAreRefused) {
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
        EXPECT_FALSE(parse(args).error.empty()) << args[0];
    }
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(DemoPictures, EveryPictureTheContentNamesIsDrawn) {
    const std::filesystem::path pictures = VELANTIS_DEMO_PICTURES_DIR;
    if (!std::filesystem::exists(pictures / "teaser_welcome.png")) {
        GTEST_SKIP() << "the picture tool was not built (no Qt)";
    }
    std::vector<std::string> names = {"flag_ger.png"};
    for (const auto* list : {&demo::Roster::players(), &demo::Roster::wildcards()}) {
        for (const auto& player : *list) {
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
        const auto text = demo::ContentStore::readFile(file.path().string());
        for (std::size_t at = text ? text->find(".png") : std::string::npos;
             at != std::string::npos; at = text->find(".png", at + 1)) {
            const auto start = text->find_last_of("\"/", at);
            names.push_back(text->substr(start + 1, at + 4 - start - 1));
        }
    }
    for (const auto& name : names) {
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    }
}

// The server as a child process: its stdin and stdout are pipes of ours.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int in[2];
        int out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), VELANTIS_DEMO_SERVER);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&mPid, VELANTIS_DEMO_SERVER, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        mStdin = in[1];
        mStdout = out[0];
    }
    ~ServerProcess() {
        closeStdin();
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        close(mStdout);
    }
    std::string firstLine() {
        std::string line;
        char c = 0;
        while (read(mStdout, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    void closeStdin() {
        if (mStdin >= 0) {
            close(mStdin);
            mStdin = -1;
        }
    }
    void terminate() { kill(mPid, SIGTERM); }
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

TEST(DemoServer, AnnouncesItsPortServesAndStopsWhenStdinCloses) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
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
    auto registration = client.Post(
        (std::string(demo::DemoBackend::API_PREFIX) + "updatedevice/" + models_test::API_KEY)
            .c_str(),
        "device_id=d&os=android&lang=en&push_token=t", "application/x-www-form-urlencoded");
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->status, 200) << "the form body reaches the handler";
    server.closeStdin();
    const int status = server.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DemoServer, StopsOnSigterm) {
    ServerProcess server({"--port", "0", "--api-key", models_test::API_KEY});
    ASSERT_GT(portOf(server.firstLine()), 0);
    server.terminate();
    const int status = server.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
