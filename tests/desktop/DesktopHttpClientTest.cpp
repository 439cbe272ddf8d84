/*
 * Sends real HTTP requests through DesktopHttpClient to a server on the loopback address and
 * checks what comes back. A test passes send() callbacks that write into an Outcome on its own
 * stack, spins the loop until that Outcome is done, then reads it. The subscription returned by
 * send() must stay in a local until then, because dropping it cancels the request. One fixture
 * covers ordinary replies with the client's default limits, a second gives the client small time
 * and size limits against slow or oversized routes, and two plain tests cover memory use and the
 * default constants.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "DesktopHttpClient.h"
#include "LoopbackServer.h"

namespace {

using desktop::DesktopHttpClient;
using desktoptest::LoopbackServer;
using desktoptest::spinUntil;

// What the callbacks of one request left behind. Both kinds raise the same counter, so done()
// turns true on a reply or an error, and calls == 1 proves that one of them came, once.
struct Outcome {
    std::optional<platform::HttpResponse> response;
    std::optional<std::string> error;
    int calls = 0;
    bool done() const { return calls > 0; }
};

// The callbacks hold a reference to outcome, so it must outlive the request. The tests therefore
// declare the Outcome ahead of the subscription, which is then destroyed first.
platform::HttpCallbacks record(Outcome& outcome) {
    return {[&outcome](const platform::HttpResponse& r) {
                outcome.response = r;
                ++outcome.calls;
            },
            [&outcome](const std::string& e) {
                outcome.error = e;
                ++outcome.calls;
            }};
}

class DesktopHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = mServer.server();
        // httplib keeps the parameters in a multimap sorted by name, so this reply lists them
        // alphabetically, whatever their order in the URL.
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string text = "GET";
            for (const auto& [name, value] : req.params) {
                text += " " + name + "=" + value;
            }
            res.set_content(text, "text/plain");
        });
        // Echoes the body undecoded, so a test sees the escapes just as they crossed the wire.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("POST " + req.get_header_value("Content-Type") + " " + req.body,
                            "text/plain");
        });
        s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            // Every byte value once, zero included, so a body cut at a NUL or passed through a
            // text conversion would show.
            for (int i = 0; i < 256; ++i) {
                bytes.push_back(static_cast<char>(i));
            }
            res.set_content(bytes, "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // The routes go in before the start, so the handler table does not change while the server
        // is answering.
        mServer.start();
    }

    // Declared ahead of the client, so the client is destroyed first, while the server still
    // exists.
    LoopbackServer mServer;
    DesktopHttpClient mClient;
};

TEST_F(DesktopHttpClientTest, GetPutsOrderedVariablesIntoTheQuery) {
    Outcome outcome;
    // Both values need escaping: a bare & in "&1" would end the value of a and start another
    // parameter named 1.
    auto request =
        mClient.send({"GET", mServer.url("/echo"), {{"b", "x y"}, {"a", "&1"}}}, record(outcome));
    EXPECT_FALSE(outcome.done()) << "a reply must come later, from the loop";
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->body, "GET a=&1 b=x y");
}

TEST_F(DesktopHttpClientTest, PostSendsAFormEncodedBody) {
    Outcome outcome;
    auto request = mClient.send({"POST", mServer.url("/echo"), {{"key", "ä b"}, {"id", "7"}}},
                                record(outcome));
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response);
    // The ä is the two UTF-8 bytes C3 A4, the space becomes a plus, and key stays ahead of id: the
    // pairs go out in the order given, not sorted.
    EXPECT_EQ(outcome.response->body, "POST application/x-www-form-urlencoded key=%C3%A4+b&id=7");
}

TEST_F(DesktopHttpClientTest, BinaryBodiesArriveByteForByte) {
    Outcome outcome;
    platform::HttpRequest request{"GET", mServer.url("/binary"), {}, true};
    auto pending = mClient.send(request, record(outcome));
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response);
    // An ASSERT, because the loop below indexes 256 bytes and must not run on a shorter body.
    ASSERT_EQ(outcome.response->body.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        // char may be signed, in which case byte 200 would compare as -56 without the cast.
        EXPECT_EQ(static_cast<unsigned char>(outcome.response->body[i]), i);
    }
}

TEST_F(DesktopHttpClientTest, AnHttpErrorStatusIsStillACompletion) {
    Outcome outcome;
    auto pending = mClient.send({"GET", mServer.url("/missing"), {}}, record(outcome));
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    // A 404 takes the response callback with its status and body; the error callback is for
    // transfers that bring no reply.
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->status, 404);
    EXPECT_EQ(outcome.response->body, "not here");
}

TEST_F(DesktopHttpClientTest, ARefusedConnectionIsAnIoError) {
    Outcome outcome;
    desktoptest::RefusingPort refusing;
    // Without a real port number the request could fail for some reason other than a refused
    // connection.
    ASSERT_GT(refusing.port(), 0);
    const auto url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x";
    auto pending = mClient.send({"GET", url, {}}, record(outcome));
    // A failure, too, is reported later and not from inside send(), so the caller holds its
    // subscription before a callback can run.
    EXPECT_FALSE(outcome.done());
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    EXPECT_FALSE(outcome.response);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("Error #2032"), std::string::npos);
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(DesktopHttpClientTest, ACancelledRequestCallsNothing) {
    Outcome cancelled;
    auto pending = mClient.send({"GET", mServer.url("/echo"), {}}, record(cancelled));
    // Dropped before the loop has run again, so the reply cannot have been delivered yet.
    pending.reset();
    // A later request's reply proves the loop ran long enough for the first to have arrived.
    Outcome later;
    auto second = mClient.send({"GET", mServer.url("/echo"), {}}, record(later));
    ASSERT_TRUE(spinUntil([&] { return later.done(); }));
    // The condition never holds, so this merely runs the loop for another 100 ms, time for a stray
    // callback to show up.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(cancelled.calls, 0);
    // The second subscription is still held here, so a finished request leaves the count by
    // itself, just as a cancelled one does.
    EXPECT_EQ(mClient.pendingRequests(), 0);
}

TEST_F(DesktopHttpClientTest, DroppingTheSubscriptionInsideTheCallbackIsSafe) {
    Outcome outcome;
    // Declared before the call because the callback captures it by reference. The assignment
    // happens after send() returns, which works since no callback runs inside send().
    platform::Subscription pending;
    pending = mClient.send({"GET", mServer.url("/echo"), {}}, {[&](const platform::HttpResponse&) {
                                                                   // This drops the subscription while its own callback
                                                                   // is running. The counter is raised through a
                                                                   // capture afterwards, so the callback object has to
                                                                   // stay alive until it returns.
                                                                   pending.reset();
                                                                   ++outcome.calls;
                                                               },
                                                               {}});
    ASSERT_TRUE(spinUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, 1);
}

// A server that stops sending: the headers and a first part come, then nothing for a long
// while. Also one that never answers at all, and replies of every size around the limit.
class DesktopHttpLimitsTest : public ::testing::Test {
protected:
    // The deadline is longer than the no-progress timeout, so a stalled transfer ends after 300 ms
    // as "no progress" and not at 700 ms for being late.
    static constexpr int TIMEOUT_MS = 300;
    static constexpr std::int64_t LIMIT = 1024 * 1024;
    static constexpr int DEADLINE_MS = 700;

    void SetUp() override {
        auto& s = mServer.server();
        s.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [](size_t offset, httplib::DataSink& sink) {
                    // httplib calls the provider again with the offset moved on by what was
                    // written: 0 on the first call, 10 on the second.
                    if (offset == 0) {
                        sink.write("first part", 10);
                        return true;
                    }
                    // Five times the client's timeout, so the client gives up well before the body
                    // ends properly.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                    sink.done();
                    return true;
                });
        });
        // httplib writes the response after the handler returns, so not even the status line
        // arrives within the timeout.
        s.Get("/silent", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("too late", "text/plain");
        });
        // set_content() announces the length in the headers, so the size is known before the body
        // is read.
        s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            const auto bytes = std::stoll(req.get_param_value("bytes"));
            res.set_content(std::string(static_cast<std::size_t>(bytes), 'x'),
                            "application/octet-stream");
        });
        // A chunked reply carries no length, so the client can tell its size only by counting what
        // arrives.
        s.Get("/unannounced", [](const httplib::Request& req, httplib::Response& res) {
            const auto bytes = std::stoll(req.get_param_value("bytes"));
            res.set_chunked_content_provider("application/octet-stream",
                                             [bytes](size_t offset, httplib::DataSink& sink) {
                                                 if (static_cast<std::int64_t>(offset) >= bytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 // Whole chunks only: 1 MB is exactly 16 of them,
                                                 // while a count between two multiples of 64 KB would
                                                 // be rounded up.
                                                 const std::string chunk(64 * 1024, 'y');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // A byte every 50 ms: progress all along, the whole reply only after 1.5 s.
        s.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [](size_t offset, httplib::DataSink& sink) {
                    // Thirty bytes at 50 ms each make the 1.5 s.
                    if (offset >= 30) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return sink.write("t", 1);
                });
        });
        mServer.start();
    }

    // Sends one GET and waits up to 5 s for either callback. The wait is an EXPECT because ASSERT
    // macros need a function returning void; after a timeout the caller gets an Outcome whose
    // calls is 0.
    Outcome get(const std::string& path) {
        Outcome outcome;
        auto pending = mClient.send({"GET", mServer.url(path), {}, true}, record(outcome));
        EXPECT_TRUE(spinUntil([&] { return outcome.done(); }, 5000)) << path;
        return outcome;
    }

    LoopbackServer mServer;
    DesktopHttpClient mClient{TIMEOUT_MS, LIMIT, DEADLINE_MS};
};

TEST_F(DesktopHttpLimitsTest, ATransferWithoutProgressFailsAsAnIoError) {
    // The first route falls silent in the middle of the body, the second before any header; both
    // must end with the same kind of error.
    for (const char* path : {"/stall", "/silent"}) {
        const auto outcome = get(path);
        EXPECT_FALSE(outcome.response) << path << ": a cut body is no reply";
        ASSERT_TRUE(outcome.error) << path;
        EXPECT_NE(outcome.error->find("no progress"), std::string::npos) << *outcome.error;
        EXPECT_EQ(outcome.calls, 1) << path;
    }
}

TEST_F(DesktopHttpLimitsTest, RepliesOverTheLimitAreRefusedAndNotReadOn) {
    struct Case {
        std::string path;
        bool refused;
    };
    const std::string limit = std::to_string(LIMIT);
    const std::string over = std::to_string(LIMIT + 1);
    const std::string far = std::to_string(8 * LIMIT);
    // The limit is inclusive: 1048576 bytes pass and 1048577 are refused. Each way of sending has
    // one reply that passes and one that does not.
    for (const auto& c :
         {Case{"/sized?bytes=" + limit, false}, Case{"/sized?bytes=" + over, true},
          Case{"/unannounced?bytes=" + limit, false}, Case{"/unannounced?bytes=" + far, true}}) {
        const auto outcome = get(c.path);
        EXPECT_EQ(outcome.calls, 1) << c.path;
        if (!c.refused) {
            ASSERT_TRUE(outcome.response) << c.path;
            EXPECT_EQ(static_cast<std::int64_t>(outcome.response->body.size()), LIMIT) << c.path;
            continue;
        }
        EXPECT_FALSE(outcome.response) << c.path;
        ASSERT_TRUE(outcome.error) << c.path;
        EXPECT_NE(outcome.error->find("reply larger than 1 MB refused"), std::string::npos)
            << *outcome.error;
    }
}

// A server that trickles never trips the no-progress rule: an API call's reply must be whole
// by its deadline, while pictures and audio may take as long as they make progress.
TEST_F(DesktopHttpLimitsTest, AnApiReplyMustBeWholeByItsDeadlineAPictureNeedOnlyProgress) {
    // With 5 s allowed between bytes, the 50 ms gaps cannot count as a stall even on a slow
    // machine, which leaves the 700 ms deadline as the limit under test.
    DesktopHttpClient client{5000, LIMIT, DEADLINE_MS};
    Outcome api;
    Outcome picture;
    // Both transfers run at once on one client and differ only in the last two fields. At 700 ms
    // about 14 of the 30 bytes have come, so the first is cut off while the second runs on to the
    // end.
    auto a = client.send({"GET", mServer.url("/trickle"), {}, false, true}, record(api));
    auto b = client.send({"GET", mServer.url("/trickle"), {}, true, false}, record(picture));
    ASSERT_TRUE(spinUntil([&] { return api.done() && picture.done(); }, 5000));
    EXPECT_FALSE(api.response);
    ASSERT_TRUE(api.error);
    EXPECT_NE(api.error->find("no whole reply within"), std::string::npos) << *api.error;
    EXPECT_EQ(api.calls, 1);
    ASSERT_TRUE(picture.response) << picture.error.value_or("");
    EXPECT_EQ(picture.response->body, std::string(30, 't'));
}

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand under the guard, because the symbol exists only where the sanitizer's runtime
// is linked in.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Memory the whole process holds now (the sanitizer's count in its builds).
std::int64_t heldBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer replaces malloc, so glibc's own counters would not see these allocations.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // uordblks counts bytes in use on the heap, hblkhd those in blocks mapped on their own. Large
    // buffers can be of the second kind, so the sum needs both.
    const auto info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// A reply far over the limit and without a length: reading stops at the limit, and what the
// process holds meanwhile stays near the limit (Qt's network thread must not read on ahead
// into its own buffer, nor the body double its room past the limit).
TEST(DesktopHttpMemory, AnUnannouncedReplyFarOverTheLimitIsHeldNearTheLimitAtMost) {
    constexpr std::int64_t LIMIT = 48 * 1024 * 1024;
    // 240 MB, so a client that read everything would stand out clearly from one that stops at 48
    // MB.
    constexpr std::int64_t SENT = 5 * LIMIT;
    LoopbackServer server;
    server.server().Get("/flood", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             if (static_cast<std::int64_t>(offset) >= SENT) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // The server runs in this same process and its memory
                                             // is counted too; one shared chunk keeps its part
                                             // near 1 MB.
                                             static const std::string chunk(1024 * 1024, 'f');
                                             return sink.write(chunk.data(), chunk.size());
                                         });
    });
    server.start();
    DesktopHttpClient client{5000, LIMIT};
    Outcome outcome;
    // Taken once the server and the client exist, so the difference is down to the transfer.
    const auto before = heldBytes();
    std::int64_t peak = 0;
    auto pending = client.send({"GET", server.url("/flood"), {}, false, true}, record(outcome));
    ASSERT_TRUE(spinUntil(
        [&] {
            // The condition doubles as the sampler: each time spinUntil checks it, the peak is
            // brought up to date.
            peak = std::max(peak, heldBytes() - before);
            return outcome.done();
        },
        20000));
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("refused"), std::string::npos) << *outcome.error;
    // Four thirds of 48 MB are 64 MB: 16 MB to spare for buffers, but no room for a second copy of
    // the body.
    EXPECT_LT(peak, LIMIT * 4 / 3) << "held at the peak: " << peak / (1024 * 1024) << " MB";
}

TEST(DesktopHttpClient, MobileLimitsAreTheDefaults) {
    // Written out as numbers, so that changing a default fails here and has to be done on purpose.
    EXPECT_EQ(DesktopHttpClient::TRANSFER_TIMEOUT_MS, 60000);
    EXPECT_EQ(DesktopHttpClient::MAX_REPLY_BYTES, 64 * 1024 * 1024);
}

}  // namespace
