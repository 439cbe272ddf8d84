#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// Form or query variables in the order they were sent.
using Variables = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method = "GET";
    // The raw path, still percent-encoded, without the query.
    std::string path;
    Variables variables;
    // Scheme and host the client used ("http://127.0.0.1:8080"); absolute addresses in replies
    // point back to it.
    std::string origin = "http://127.0.0.1";
};

struct Reply {
    static constexpr const char* JSON = "application/json; charset=utf-8";
    static constexpr const char* TEXT = "text/plain; charset=utf-8";
    static constexpr const char* HTML = "text/html; charset=utf-8";
    static constexpr const char* PNG = "image/png";
    static constexpr const char* WAV = "audio/wav";

    int status = 200;
    std::string contentType = TEXT;
    std::string body;
    // How long the server holds the reply back before sending it.
    std::int64_t delayMs = 0;
    // The body is sent, but the reply never ends (a page that never finishes loading).
    bool neverEnds = false;

    static Reply json(std::string body) { return {200, JSON, std::move(body), 0, false}; }
    static Reply text(std::string body, int status = 200) {
        return {status, TEXT, std::move(body), 0, false};
    }
    static Reply html(std::string body) { return {200, HTML, std::move(body), 0, false}; }
    static Reply notFound() { return text("Not found", 404); }
};

// The value of the first variable of that name, or the empty text.
inline std::string variable(const Variables& variables, const std::string& name) {
    for (const auto& [key, value] : variables) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

}  // namespace demo
