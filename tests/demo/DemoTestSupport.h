/*
 * Common ground for tests of the demo backend: ready options, builders for call paths and
 * requests, a throwaway content folder, and a bridge from a sim world's HTTP client to a backend.
 * A test can hand a built request to the backend itself, or let connect() turn the app's own
 * requests into the same form and pass them on in-process, without a socket. Time comes from the
 * world's clock on that second way, not from the system.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DemoBackend.h"
#include "app/models/ModelTestSupport.h"

namespace demo_test {

inline constexpr const char* ORIGIN = "http://127.0.0.1:8080";
// 2013-07-15 12:00 UTC, a Monday of the tournament week.
inline constexpr std::int64_t START_MS = 1373889600000;

inline demo::BackendOptions defaultOptions() {
    demo::BackendOptions options;
    options.apiKey = models_test::API_KEY;
    options.googleApiKey = models_test::GOOGLE_KEY;
    options.contentDirs = {VELANTIS_DEMO_CONTENT_DIR};
    options.picturesDir = VELANTIS_DEMO_PICTURES_DIR;
    return options;
}

// api("getnews", "0/de/1") gives the prefix, then getnews/, the key and /1/0/de/1. Passing another
// key makes a call that should be refused.
inline std::string api(const std::string& call, const std::string& rest,
                       const std::string& key = models_test::API_KEY) {
    return std::string(demo::DemoBackend::API_PREFIX) + call + "/" + key + "/1/" + rest;
}

inline demo::Request post(const std::string& path, demo::Variables variables = {}) {
    return {"POST", path, std::move(variables), ORIGIN};
}

inline demo::Request get(const std::string& path, demo::Variables variables = {}) {
    return {"GET", path, std::move(variables), ORIGIN};
}

// A content folder of the test's own, removed afterwards.
class TempFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // folders of one program apart.
    TempFolder() {
        mPath =
            std::filesystem::temp_directory_path() /
            ("velantis-demo-test-" + std::to_string(::getpid()) + "-" + std::to_string(sCounter++));
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        // With an error code the removal doesn't throw, and an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return mPath.string(); }
    // Creates the folders named in `relative` as needed and replaces a file that already exists.
    void write(const std::string& relative, const std::string& bytes) const {
        const auto file = mPath / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    static inline int sCounter = 0;
    std::filesystem::path mPath;
};

// The app's HTTP client of a sim world answered by a backend: the address is split into the
// path and its query, and the reply comes back with its status, as the loopback server would
// send it.
inline void connect(sim::World& world, demo::DemoBackend& backend) {
    world.http().route(
        [](const platform::HttpRequest&) { return true; },
        [&world, &backend](const platform::HttpRequest& request) {
            demo::Request call;
            call.method = request.method;
            const std::string& url = request.url;
            const auto scheme = url.find("://");
            const auto pathStart = url.find('/', scheme + 3);
            call.origin = url.substr(0, pathStart);
            const std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
            const auto query = target.find('?');
            call.path = target.substr(0, query);
            if (query != std::string::npos) {
                call.variables = demo::DemoBackend::parseForm(target.substr(query + 1));
            }
            // The request's own variables follow those of the query; a name that occurs in both is
            // kept twice.
            for (const auto& pair : request.variables) {
                call.variables.push_back(pair);
            }
            const demo::Reply reply = backend.handle(call, world.clock().wallTimeMs());
            return sim::HttpReply::text(reply.body, reply.status);
        });
}

}  // namespace demo_test
